#version 120
#extension GL_ARB_texture_rectangle : enable
// A grainy copy of the scene for the glow: the grain follows the light, so dark areas stay dark.
uniform sampler2DRect source;
uniform sampler2D noise;

void main() {
    vec2 pixel = gl_TexCoord[0].st;
    vec4 picture = texture2DRect(source, pixel);
    vec3 grain = texture2D(noise, pixel / 256.0).rgb;
    // Brightness varies by up to +-15% per pixel, slightly tinted by the three noise channels.
    vec3 noisy = picture.rgb * (0.85 + 0.3 * grain);
    gl_FragColor = vec4(noisy, picture.a);
}
