/*
 * Holds triangle meshes in memory and on the GPU. A Mesh sets up its vertex layout once in the
 * constructor; Upload then checks the data, fills the buffers and works out the bounds and joint
 * count, both at construction and on Update. The layout also enables the per-instance inputs,
 * whose buffer the renderer must bind before it draws. GL objects belong to the context they were
 * made in, so the mesh remembers its generation.
 */
#include "engine/render/mesh.h"

#include <GLES3/gl3.h>

#include "engine/render/display.h"
#include "engine/render/render_error.h"
#include "engine/render/shader.h"

namespace Tarvex::Engine {
namespace {

uint8_t ToByte(float channel) { return static_cast<uint8_t>(RoundToInt(Clamp01(channel) * 255.f)); }

// The enum's values are themselves the attribute locations.
GLuint Location(VertexInput input) { return static_cast<GLuint>(input); }

// With a buffer bound, GL reads this pointer argument as a byte offset into that buffer.
void* Offset(size_t bytes) { return reinterpret_cast<void*>(bytes); }

}  // namespace

// Red goes in the lowest byte, so opaque red is 0xFF0000FF. On a little-endian machine the bytes
// then lie in memory as R, G, B, A.
uint32_t PackColor(Color color) {
    return uint32_t{ToByte(color.r)} | uint32_t{ToByte(color.g)} << 8 | uint32_t{ToByte(color.b)} << 16 |
           uint32_t{ToByte(color.a)} << 24;
}

Color UnpackColor(uint32_t packed) {
    // Shifts bind tighter than &, so each term moves its byte down before masking it.
    return Color::FromBytes(packed & 255, packed >> 8 & 255, packed >> 16 & 255, packed >> 24 & 255);
}

Bounds MeshData::ComputeBounds() const {
    if (vertices.empty()) return {};
    // Starts at the first vertex rather than at zero, so that a mesh away from the origin does not
    // get a box reaching back to it.
    Bounds bounds{vertices[0].position, vertices[0].position};
    for (const Vertex& vertex : vertices) {
        bounds.min = glm::min(bounds.min, vertex.position);
        bounds.max = glm::max(bounds.max, vertex.position);
    }
    return bounds;
}

void MeshData::Append(const MeshData& other) {
    // Taken before the insert, as the appended indices must count from the old end: after 4
    // vertices, the other mesh's index 0 becomes 4.
    const auto base = static_cast<uint32_t>(vertices.size());
    vertices.insert(vertices.end(), other.vertices.begin(), other.vertices.end());
    for (const uint32_t index : other.indices) indices.push_back(base + index);
}

Mesh::Mesh(const MeshData& data, bool dynamic) : context_(GlContextGeneration()), dynamic_(dynamic) {
    // Generation 0 stands for no context, and this throws before any GL call is made.
    if (context_ == 0) throw RenderError("a mesh needs an open display");
    glGenVertexArrays(1, &vertexArray_);
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);

    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    // The vertex array records the index buffer binding, so this must happen while the array is
    // bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    constexpr GLsizei stride = sizeof(Vertex);
    glEnableVertexAttribArray(Location(VertexInput::Position));
    glVertexAttribPointer(Location(VertexInput::Position), 3, GL_FLOAT, GL_FALSE, stride,
                          Offset(offsetof(Vertex, position)));
    glEnableVertexAttribArray(Location(VertexInput::Normal));
    glVertexAttribPointer(Location(VertexInput::Normal), 3, GL_FLOAT, GL_FALSE, stride,
                          Offset(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(Location(VertexInput::Color));
    // Normalised, so a byte of 255 reaches the shader as 1.0.
    glVertexAttribPointer(Location(VertexInput::Color), 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          Offset(offsetof(Vertex, color)));
    glEnableVertexAttribArray(Location(VertexInput::Uv));
    glVertexAttribPointer(Location(VertexInput::Uv), 2, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(Location(VertexInput::Joint));
    glVertexAttribPointer(Location(VertexInput::Joint), 1, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(Vertex, joint)));
    // The model matrices and joint slots come from the renderer's instance buffer, which it binds before each draw.
    for (GLuint column = 0; column < 4; ++column) {
        // A matrix input takes four locations in a row, one a column. The divisor of 1 moves it on
        // once an instance instead of once a vertex.
        glEnableVertexAttribArray(Location(VertexInput::Model) + column);
        glVertexAttribDivisor(Location(VertexInput::Model) + column, 1);
    }
    glEnableVertexAttribArray(Location(VertexInput::JointSlot));
    glVertexAttribDivisor(Location(VertexInput::JointSlot), 1);
    glBindVertexArray(0);
    Upload(data);
}

Mesh::~Mesh() {
    if (GlContextGeneration() != context_) return;
    glDeleteVertexArrays(1, &vertexArray_);
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteBuffers(1, &indexBuffer_);
}

void Mesh::Update(const MeshData& data) { Upload(data); }

void CheckMeshData(const MeshData& data) {
    for (const uint32_t index : data.indices) {
        if (index >= data.vertices.size()) {
            throw RenderError(fmt::format("mesh index {} is past its {} vertices", index, data.vertices.size()));
        }
    }
    if (data.indices.size() % 3 != 0) throw RenderError("mesh indices are not whole triangles");
    for (const Vertex& vertex : data.vertices) {
        // Written as a negated range test so that a NaN joint is refused as well, since its
        // comparisons are false.
        if (!(vertex.joint >= 0 && vertex.joint < kMaxJoints)) {
            throw RenderError(
                fmt::format("a mesh names joint {}; joints run from 0 to {}", vertex.joint, kMaxJoints - 1));
        }
    }
}

void Mesh::Upload(const MeshData& data) {
    // Comes before any GL call, so an Update with bad data throws and leaves the old buffers,
    // bounds and counts as they were.
    CheckMeshData(data);
    const GLenum usage = dynamic_ ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW;
    // Unbound first, because binding an index buffer would otherwise change whichever vertex array
    // is current.
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(Vertex)), data.vertices.data(),
                 usage);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint32_t)),
                 data.indices.data(), usage);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    indexCount_ = data.indices.size();
    bounds_ = data.ComputeBounds();
    // One more than the highest joint named, and at least 1 even without vertices: joints 0, 2 and
    // 4 give 5.
    jointCount_ = 1;
    for (const Vertex& vertex : data.vertices) jointCount_ = std::max(jointCount_, Truncate(vertex.joint) + 1);
}

}  // namespace Tarvex::Engine
