#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/mesh.h"

namespace Tarvex::Engine {

/// The joint matrices of every jointed instance of a draw, in one float texture, so that models of one mesh with
/// different poses draw in one instanced call.
///
/// A slot holds `kMaxJoints` matrices as four texels each (their columns) in a row of 128 texels; a texture row
/// holds `kSlotsPerRow` slots. Slot 0 is the rest pose, every matrix the identity, for the instances that bring no
/// joints of their own. Vertex shaders read a slot with `kJointFetch`.
class JointTexture {
public:
    static constexpr int kSlotsPerRow = 8;
    static constexpr int kWidth = kSlotsPerRow * kMaxJoints * 4;
    /// The texture stays within the least size that every ES 3.0 device takes.
    static constexpr int kMaxRows = 2048;
    static constexpr uint32_t kCapacity = static_cast<uint32_t>(kMaxRows * kSlotsPerRow);

    JointTexture();
    ~JointTexture();
    JointTexture(const JointTexture&) = delete;
    JointTexture& operator=(const JointTexture&) = delete;

    /// Forgets every slot but the rest pose.
    void Clear();
    /// A slot of these matrices, the rest padded with the identity; slot 0 (the rest pose) when they are more than
    /// a model may have or the texture is full.
    uint32_t Add(std::span<const Mat4> joints);
    /// Puts the slots added since Clear on the GPU; nothing when only the rest pose is in use and it is there.
    void Upload();

    uint32_t SlotCount() const { return static_cast<uint32_t>(matrices_.size() / kMaxJoints); }
    uint32_t Handle() const { return handle_; }

private:
    std::vector<Mat4> matrices_;
    uint32_t handle_ = 0;
    uint64_t context_ = 0;
    int rows_ = 0;
    /// Slots put on the GPU since Clear.
    uint32_t uploaded_ = 0;
    /// Whether a model was turned away since Clear, which is reported once.
    bool full_ = false;
};

/// GLSL: `mat4 JointMatrix(float slot, float joint)` reading `u_jointMatrices`.
inline constexpr std::string_view kJointFetch = R"(
uniform highp sampler2D u_jointMatrices;

mat4 JointMatrix(float slot, float joint) {
    highp int s = int(slot + 0.5);
    highp int x = (s % 8) * 128 + int(joint + 0.5) * 4;
    highp int y = s / 8;
    return mat4(texelFetch(u_jointMatrices, ivec2(x, y), 0), texelFetch(u_jointMatrices, ivec2(x + 1, y), 0),
                texelFetch(u_jointMatrices, ivec2(x + 2, y), 0), texelFetch(u_jointMatrices, ivec2(x + 3, y), 0));
}
)";

}  // namespace Tarvex::Engine
