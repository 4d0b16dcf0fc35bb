#version 120
uniform float flashStrength;
uniform float globalFade;
uniform float backgroundNoiseBrightness;
void main() { gl_FragColor = vec4(flashStrength, globalFade, backgroundNoiseBrightness, 1.0); }
