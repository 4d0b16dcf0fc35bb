#include "toolkit/gl/ofRenderer.h"

#include <cstdint>
#include <cstring>
#include <vector>

#include "toolkit/gl/ofMatrix4.h"
#include "toolkit/gl/ofRenderTarget.h"
#include "toolkit/gl/ofShader.h"
#include "toolkit/gl/ofShaderBuiltins.h"
#include "toolkit/gl/ofWideLines.h"
#include "toolkit/utils/ofLog.h"

namespace {

// The toolkit's own programs, in the same GLSL as the show's shaders: they go through the same renaming.
constexpr const char* colourVertex = R"(#version 120
void main() {
    gl_FrontColor = gl_Color;
    gl_Position = ftransform();
}
)";
constexpr const char* colourFragment = R"(#version 120
void main() {
    gl_FragColor = gl_Color;
}
)";
constexpr const char* textureVertex = R"(#version 120
void main() {
    gl_FrontColor = gl_Color;
    gl_TexCoord[0] = gl_MultiTexCoord0;
    gl_Position = ftransform();
}
)";
constexpr const char* rectangleFragment = R"(#version 120
#extension GL_ARB_texture_rectangle : enable
uniform sampler2DRect tex;
void main() {
    gl_FragColor = texture2DRect(tex, gl_TexCoord[0].st) * gl_Color;
}
)";
constexpr const char* twoDFragment = R"(#version 120
uniform sampler2D tex;
void main() {
    gl_FragColor = texture2D(tex, gl_TexCoord[0].st) * gl_Color;
}
)";


struct Resources {
    bool made = false;
    GLuint vertexArray = 0;
    GLuint buffer = 0;
    GLsizeiptr capacity = 0;
    GLsizeiptr used = 0;
    long restarts = 0;
    ofShader colour, rectangle, twoD;
};
Resources resources;

const ofProgramInputs* userProgram = nullptr;
ofProgramInputs userInputs;
GLuint programInUse = 0;

void makeResources() {
    resources.made = true;
    glGenVertexArrays(1, &resources.vertexArray);
    glGenBuffers(1, &resources.buffer);
    glBindVertexArray(resources.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, resources.buffer);
    glBufferData(GL_ARRAY_BUFFER, ofRendererStreamBytes, nullptr, GL_STREAM_DRAW);
    resources.capacity = ofRendererStreamBytes;
    // Their samplers read unit 0 (a sampler's initial value), where a drawn texture is bound.
    resources.colour.loadSource(colourVertex, colourFragment, "the toolkit's colour program");
    resources.rectangle.loadSource(textureVertex, rectangleFragment, "the toolkit's rectangle-texture program");
    resources.twoD.loadSource(textureVertex, twoDFragment, "the toolkit's 2D-texture program");
}

// Makes room for `bytes` in the streamed buffer: a draw reserves all its attributes at once, so they land in
// the same storage.
void reserve(GLsizeiptr bytes) {
    if (resources.used + bytes <= resources.capacity) return;
    // Orphaning: the driver keeps the old storage for draws in flight and hands out fresh storage.
    if (bytes > resources.capacity) resources.capacity = bytes;
    glBufferData(GL_ARRAY_BUFFER, resources.capacity, nullptr, GL_STREAM_DRAW);
    resources.used = 0;
    ++resources.restarts;
}

// Copies `count` elements of `size` bytes, `stride` apart, packed into the room reserved; returns their offset.
GLintptr stream(const void* data, int size, int stride, int count) {
    const GLsizeiptr bytes = static_cast<GLsizeiptr>(size) * count;
    const GLintptr offset = resources.used;
    if (stride == size) {
        glBufferSubData(GL_ARRAY_BUFFER, offset, bytes, data);
    } else {
        // Strided input (rare) goes through a small packed staging area, a chunk at a time.
        unsigned char staging[4096];
        const int perChunk = static_cast<int>(sizeof staging) / size;
        const auto* source = static_cast<const unsigned char*>(data);
        for (int first = 0; first < count; first += perChunk) {
            const int n = count - first < perChunk ? count - first : perChunk;
            for (int i = 0; i < n; ++i) std::memcpy(staging + i * size, source + static_cast<size_t>(first + i) * stride, size);
            glBufferSubData(GL_ARRAY_BUFFER, offset + static_cast<GLintptr>(first) * size, static_cast<GLsizeiptr>(n) * size, staging);
        }
    }
    // Offsets stay 4-byte aligned: every element is made of floats.
    resources.used += bytes;
    return offset;
}

const ofShader& ownProgram(ofTextureKind texture) {
    switch (texture) {
        case ofTextureKind::Rectangle: return resources.rectangle;
        case ofTextureKind::TwoD: return resources.twoD;
        default: return resources.colour;
    }
}

}  // namespace

long ofRendererStreamRestarts() { return resources.restarts; }

void ofRendererBeginProgram(const ofProgramInputs& inputs) {
    userInputs = inputs;
    userProgram = &userInputs;
    glUseProgram(inputs.program);
    programInUse = inputs.program;
}

void ofRendererEndProgram() { userProgram = nullptr; }

void ofRendererForgetResources() {
    resources = Resources{};
    userProgram = nullptr;
    programInUse = 0;
}

namespace {

void drawStreamed(GLenum mode, const ofVertices& vertices, ofTextureKind texture, const ofMatrix4& transform);

bool isLineMode(GLenum mode) { return mode == GL_LINES || mode == GL_LINE_STRIP || mode == GL_LINE_LOOP; }

// A line of another width than one pixel, as the triangles that cover it, drawn in clip space.
void drawWideLines(GLenum mode, const ofVertices& vertices, ofTextureKind texture, float widthPixels) {
    // Kept from draw to draw, so that their storage is made once and a frame allocates nothing.
    static std::vector<float> positions, texCoords;
    ofWideLineInput lines;
    lines.mode = mode;
    lines.positions = vertices.positions;
    lines.positionSize = vertices.positionSize;
    lines.positionStride = vertices.positionStride;
    lines.texCoords = vertices.texCoords;
    lines.texCoordStride = vertices.texCoordStride;
    lines.count = vertices.count;
    int viewport[4];
    ofCurrentViewport(viewport);
    const int corners = ofExpandWideLines(lines, ofCurrentModelViewProjection(), static_cast<float>(viewport[2]),
                                          static_cast<float>(viewport[3]), widthPixels, positions, texCoords);
    if (corners == 0) return;
    ofVertices triangles;
    triangles.positions = positions.data();
    triangles.positionSize = 4;
    triangles.texCoords = vertices.texCoords ? texCoords.data() : nullptr;
    triangles.count = corners;
    drawStreamed(GL_TRIANGLES, triangles, texture, ofMatrix4::identity());
}

}  // namespace

void ofRendererDraw(GLenum mode, const ofVertices& vertices, ofTextureKind texture) {
    if (vertices.count <= 0 || vertices.positions == nullptr) return;
    // Exactly one pixel stays a GL line, the picture every GL draws alike.
    const float widthPixels = ofCurrentLineWidthPixels();
    if (isLineMode(mode) && widthPixels != 1.0f) {
        drawWideLines(mode, vertices, texture, widthPixels);
        return;
    }
    drawStreamed(mode, vertices, texture, ofCurrentModelViewProjection());
}

namespace {

void drawStreamed(GLenum mode, const ofVertices& vertices, ofTextureKind texture, const ofMatrix4& transform) {
    if (!resources.made) makeResources();
    const ofProgramInputs* inputs = userProgram ? userProgram : &ownProgram(texture).getInputs();
    if (inputs->program == 0) return;
    if (programInUse != inputs->program) {
        glUseProgram(inputs->program);
        programInUse = inputs->program;
    }
    if (inputs->modelViewProjection >= 0) {
        glUniformMatrix4fv(inputs->modelViewProjection, 1, GL_FALSE, transform.m);
    }
    if (inputs->currentColor >= 0) glUniform4fv(inputs->currentColor, 1, ofCurrentColour());

    glBindVertexArray(resources.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, resources.buffer);
    const int positionBytes = vertices.positionSize * static_cast<int>(sizeof(float));
    constexpr int texCoordBytes = 2 * sizeof(float);
    reserve(static_cast<GLsizeiptr>(positionBytes + (vertices.texCoords ? texCoordBytes : 0)) * vertices.count);
    const GLintptr positions = stream(vertices.positions, positionBytes,
                                      vertices.positionStride ? vertices.positionStride : positionBytes, vertices.count);
    glEnableVertexAttribArray(ofVertexLocation);
    glVertexAttribPointer(ofVertexLocation, vertices.positionSize, GL_FLOAT, GL_FALSE, 0,
                          reinterpret_cast<const void*>(positions));
    if (vertices.texCoords != nullptr) {
        const GLintptr texCoords = stream(vertices.texCoords, texCoordBytes,
                                          vertices.texCoordStride ? vertices.texCoordStride : texCoordBytes, vertices.count);
        glEnableVertexAttribArray(ofTexCoordLocation);
        glVertexAttribPointer(ofTexCoordLocation, 2, GL_FLOAT, GL_FALSE, 0, reinterpret_cast<const void*>(texCoords));
    } else {
        glDisableVertexAttribArray(ofTexCoordLocation);
        glVertexAttrib4f(ofTexCoordLocation, 0, 0, 0, 1);
    }
    glDrawArrays(mode, 0, vertices.count);
}

}  // namespace

void ofRendererDrawRect(float x, float y, float w, float h, float s0, float t0, float s1, float t1,
                        ofTextureKind texture) {
    // The two triangles in the order that the desktop's quadrilaterals were split in, so every pixel along
    // the diagonal goes to the same triangle as before.
    const float corners[4][2] = {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
    const float coordinates[4][2] = {{s0, t0}, {s1, t0}, {s1, t1}, {s0, t1}};
    constexpr int order[6] = {0, 1, 3, 1, 2, 3};
    float positions[6][3];
    float texCoords[6][2];
    for (int i = 0; i < 6; ++i) {
        positions[i][0] = corners[order[i]][0];
        positions[i][1] = corners[order[i]][1];
        positions[i][2] = 0;
        texCoords[i][0] = coordinates[order[i]][0];
        texCoords[i][1] = coordinates[order[i]][1];
    }
    ofVertices vertices;
    vertices.positions = &positions[0][0];
    vertices.texCoords = &texCoords[0][0];
    vertices.count = 6;
    ofRendererDraw(GL_TRIANGLES, vertices, texture);
}
