#version 120
// The current drawing colour, as a pass without its program would draw its quadrilateral.
void main() { gl_FragColor = gl_Color; }
