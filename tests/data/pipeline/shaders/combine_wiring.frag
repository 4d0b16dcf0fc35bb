#version 120
#extension GL_ARB_texture_rectangle : enable
uniform sampler2DRect cleanSource;
uniform sampler2DRect blurredSource;
uniform sampler2D noise;
void main() {
    vec2 pixel = gl_TexCoord[0].st;
    gl_FragColor = vec4(texture2DRect(cleanSource, pixel).r, texture2DRect(blurredSource, pixel).g,
                        texture2D(noise, pixel / 256.0).b, 1.0);
}
