#version 120
// Dashed line of a flight arc: passes each vertex's distance along the arc (first texture coordinate s,
// stage units) to the fragments, and the current drawing colour.

varying float distanceAlongArc;

void main() {
    distanceAlongArc = gl_MultiTexCoord0.s;
    gl_FrontColor = gl_Color;
    gl_Position = gl_ModelViewProjectionMatrix * gl_Vertex;
}
