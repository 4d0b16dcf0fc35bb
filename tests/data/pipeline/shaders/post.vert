#version 120
// Shared by the four post-processing passes: the quadrilateral's texture coordinates are its pixel positions, and
// its colour the current drawing colour.
void main() {
    gl_TexCoord[0] = gl_MultiTexCoord0;
    gl_FrontColor = gl_Color;
    gl_Position = ftransform();
}
