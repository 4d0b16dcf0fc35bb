#version 120
#extension GL_ARB_texture_rectangle : enable
uniform sampler2DRect cleanSource;
void main() { gl_FragColor = vec4(texture2DRect(cleanSource, gl_TexCoord[0].st).rgb, 1.0); }
