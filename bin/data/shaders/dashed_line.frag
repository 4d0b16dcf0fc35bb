#version 120
// Dashed line of a flight arc.
//   max         distance along the arc reached so far (stage units); the line stops there
//   dashAndGap  length of one period of the pattern, in pixels on screen
//   gap         length of the drawn piece at the start of each period (equal to dashAndGap: unbroken)
//   scale       camera zoom: the distance is measured on screen, so the pattern keeps its size under zoom

uniform float scale;
uniform float max;
uniform float dashAndGap;
uniform float gap;

varying float distanceAlongArc;

void main() {
    if (distanceAlongArc > max) discard;
    if (dashAndGap > 0.0 && mod(distanceAlongArc * scale, dashAndGap) >= gap) discard;
    gl_FragColor = gl_Color;
}
