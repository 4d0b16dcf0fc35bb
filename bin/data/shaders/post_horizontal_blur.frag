#version 120
#extension GL_ARB_texture_rectangle : enable
// One axis of the separable glow blur: a 13-tap Gaussian (sigma 3.2 texels) read with 7 samples, each pair of
// neighbouring taps fetched at once between them by linear filtering, spread to widen the bloom. The gain
// lifts the thin halo of a one-pixel stroke to where it shows; broad bright areas saturate into bloom.
uniform sampler2DRect source;

const vec2 axis = vec2(1.0, 0.0);
const float spread = 1.0;
const float gain = 1.6;
const float centreWeight = 0.1040266;
const vec3 offsets = vec3(1.4814899, 3.4568974, 5.4325131);
const vec3 weights = vec3(0.1957330, 0.1533743, 0.0988794);

void main() {
    vec2 pixel = gl_TexCoord[0].st;
    vec4 sum = texture2DRect(source, pixel) * centreWeight;
    for (int i = 0; i < 3; ++i) {
        vec2 step = axis * (offsets[i] * spread);
        sum += (texture2DRect(source, pixel + step) + texture2DRect(source, pixel - step)) * weights[i];
    }
    gl_FragColor = sum * gain;
}
