// Polyline generalisation for closed rings in stage units: Douglas-Peucker with a
// distance tolerance, plus the shoelace area used to drop tiny islands and lakes.
// The tolerance is either a number or a function of the point, which lets regions
// that the camera shows close up keep more detail than the rest.

function distanceToSegment([px, py], [ax, ay], [bx, by]) {
  const dx = bx - ax;
  const dy = by - ay;
  const lengthSquared = dx * dx + dy * dy;
  let t = lengthSquared > 0 ? ((px - ax) * dx + (py - ay) * dy) / lengthSquared : 0;
  t = Math.max(0, Math.min(1, t));
  return Math.hypot(px - (ax + t * dx), py - (ay + t * dy));
}

// Open polyline: keeps both end points and every point needed to stay within tolerance.
export function simplifyOpen(points, tolerance) {
  if (points.length <= 2) return points.slice();
  const toleranceAt = typeof tolerance === 'function' ? tolerance : () => tolerance;
  const keep = new Uint8Array(points.length);
  keep[0] = keep[points.length - 1] = 1;
  const stack = [[0, points.length - 1]];
  while (stack.length > 0) {
    const [first, last] = stack.pop();
    // The point that exceeds its own tolerance by the largest factor is kept next.
    let farthest = -1;
    let worstRatio = 1;
    for (let i = first + 1; i < last; i++) {
      const ratio = distanceToSegment(points[i], points[first], points[last]) / toleranceAt(points[i]);
      if (ratio > worstRatio) {
        worstRatio = ratio;
        farthest = i;
      }
    }
    if (farthest >= 0) {
      keep[farthest] = 1;
      stack.push([first, farthest], [farthest, last]);
    }
  }
  return points.filter((_, i) => keep[i]);
}

// Closed ring given without a repeated closing point. The ring is cut at its first
// point and at the point farthest from it, so both halves have distinct end points.
export function simplifyRing(ring, tolerance) {
  if (ring.length <= 3) return ring.slice();
  let far = 1;
  let farDistance = -1;
  for (let i = 1; i < ring.length; i++) {
    const d = Math.hypot(ring[i][0] - ring[0][0], ring[i][1] - ring[0][1]);
    if (d > farDistance) {
      farDistance = d;
      far = i;
    }
  }
  const firstHalf = simplifyOpen(ring.slice(0, far + 1), tolerance);
  const secondHalf = simplifyOpen([...ring.slice(far), ring[0]], tolerance);
  return [...firstHalf, ...secondHalf.slice(1, -1)];
}

export function ringArea(ring) {
  let twiceArea = 0;
  for (let i = 0; i < ring.length; i++) {
    const [x1, y1] = ring[i];
    const [x2, y2] = ring[(i + 1) % ring.length];
    twiceArea += x1 * y2 - x2 * y1;
  }
  return Math.abs(twiceArea) / 2;
}
