#version 120
#extension GL_ARB_texture_rectangle : enable
// The final picture: the clean strokes over their glow, on a faintly grainy dark ground, then the frame's
// flash (toward white) and fade (toward black). The grain keeps its size in stage units: one noise texel per
// stage pixel, however many of this buffer's pixels (stageScale per stage unit) that pixel covers.
uniform sampler2DRect cleanSource;
uniform sampler2DRect blurredSource;
uniform sampler2D noise;
uniform float cleanStrength;
uniform float cleanSaturation;
uniform float blurStrength;
uniform float blurSaturation;
uniform float flashStrength;
uniform float globalFade;
uniform float backgroundBrightness;
uniform float backgroundNoiseBrightness;
uniform float stageScale;

const vec3 luma = vec3(0.299, 0.587, 0.114);

vec3 saturate(vec3 colour, float amount) {
    return mix(vec3(dot(colour, luma)), colour, amount);
}

void main() {
    vec2 pixel = gl_TexCoord[0].st;
    vec3 clean = texture2DRect(cleanSource, pixel).rgb;
    vec3 glow = texture2DRect(blurredSource, pixel).rgb;
    vec2 stagePixel = floor(pixel / stageScale) + 0.5;
    float grain = texture2D(noise, stagePixel / 256.0).r;

    vec3 ground = vec3(backgroundBrightness + backgroundNoiseBrightness * 0.5 * grain);
    vec3 colour = ground + saturate(clean, cleanSaturation) * cleanStrength + saturate(glow, blurSaturation) * blurStrength;
    colour = max(colour, 0.0);
    // Light beyond full strength in one channel spills into the others, so hot cores burn toward white.
    float excess = max(max(colour.r, max(colour.g, colour.b)) - 1.0, 0.0);
    colour += vec3(excess * 0.35);
    colour = mix(colour, vec3(1.0), clamp(flashStrength, 0.0, 1.0));
    gl_FragColor = vec4(colour * globalFade, 1.0);
}
