// useColour is the table's only call into the renderer; it lives apart so that the table and readColour
// link into programs and tests that have no graphics.
#include "toolkit/gl/ofGraphics.h"
#include "type/ColourTable.h"

void useColour(int index) {
    if (!ColourTable::isValid(index)) return;
    DrawingColour c = ColourTable::drawingColour(index);
    ofSetColor(c.r, c.g, c.b, c.a);
}
