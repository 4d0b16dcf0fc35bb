// Miller cylindrical projection from longitude/latitude (degrees) to stage units.
// The stage is 960 x 720 units with y pointing down. The world strip from
// longitude WEST_EDGE to WEST_EDGE + 360 covers x 0..960; the latitude band
// SOUTH_LIMIT..NORTH_LIMIT is centred vertically on the stage. Miller keeps the
// familiar "flat map" look while shrinking the polar stretch of Mercator, so the
// northern countries still fit on the stage when the camera zooms in on them.

export const STAGE_WIDTH = 960;
export const STAGE_HEIGHT = 720;

// Starting the strip at 170 W keeps Chukotka, Alaska and the Pacific islands each
// in one piece; only open ocean sits on the seam.
export const WEST_EDGE = -170;
export const NORTH_LIMIT = 80;
export const SOUTH_LIMIT = -58;

const UNITS_PER_RADIAN = STAGE_WIDTH / (2 * Math.PI);
const toRadians = (degrees) => (degrees * Math.PI) / 180;

function millerY(latitudeDegrees) {
  return 1.25 * Math.log(Math.tan(Math.PI / 4 + 0.4 * toRadians(latitudeDegrees)));
}

const BAND_MIDDLE = (millerY(NORTH_LIMIT) + millerY(SOUTH_LIMIT)) / 2;

// Brings a longitude into [WEST_EDGE, WEST_EDGE + 360).
export function wrapLongitude(longitude) {
  let wrapped = longitude;
  while (wrapped < WEST_EDGE) wrapped += 360;
  while (wrapped >= WEST_EDGE + 360) wrapped -= 360;
  return wrapped;
}

// Longitude is taken as given (callers that unwrap rings may pass values a
// little outside the strip); latitude in degrees north. Returns stage [x, y].
export function project(longitude, latitude) {
  const x = toRadians(longitude - WEST_EDGE) * UNITS_PER_RADIAN;
  const y = STAGE_HEIGHT / 2 - (millerY(latitude) - BAND_MIDDLE) * UNITS_PER_RADIAN;
  return [x, y];
}
