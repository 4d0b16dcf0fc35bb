#version 120
// A fill with a mistake at line 3: the colour is not a vec4.
void main() { gl_FragColor = vec3(1.0, 0.0, 0.0); }
