#version 120
#extension GL_ARB_texture_rectangle : enable
// Passes the picture through.
uniform sampler2DRect cleanSource;

void main() {
    gl_FragColor = texture2DRect(cleanSource, gl_TexCoord[0].st);
}
