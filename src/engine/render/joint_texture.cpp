/*
 * Collects joint matrices in memory, one fixed-size slot for an instance, and copies them to a
 * float texture that vertex shaders read by slot number. A draw calls Clear, then Add for its
 * jointed instances, then Upload before the draw call that uses the slots. The count of uploaded
 * slots lets Upload skip work when nothing was added.
 */
#include "engine/render/joint_texture.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <bit>

#include "engine/core/fault.h"
#include "engine/render/display.h"

namespace Tarvex::Engine {
namespace {

// The shader text holds 8 and 128 as plain numbers, so a change to the slot layout must be made
// there too.
static_assert(JointTexture::kWidth == 1024, "kJointFetch reads eight slots of 128 texels a row");
static_assert(sizeof(Mat4) == 16 * sizeof(float));

// Rounds up: 8 slots take 1 row, 9 take 2.
int RowsFor(uint32_t slots) {
    return static_cast<int>((slots + JointTexture::kSlotsPerRow - 1) / JointTexture::kSlotsPerRow);
}

}  // namespace

JointTexture::JointTexture() : context_(GlContextGeneration()) {
    glGenTextures(1, &handle_);
    Clear();
}

JointTexture::~JointTexture() {
    // After a change of context the same number may name another texture, so the handle is left
    // alone.
    if (GlContextGeneration() == context_) glDeleteTextures(1, &handle_);
}

void JointTexture::Clear() {
    matrices_.assign(kMaxJoints, Mat4(1));
    // Stays 1 if the rest pose has already been uploaded, and 0 if nothing has.
    uploaded_ = std::min<uint32_t>(uploaded_, 1);
    full_ = false;
}

uint32_t JointTexture::Add(std::span<const Mat4> joints) {
    if (joints.size() > static_cast<size_t>(kMaxJoints)) return 0;
    if (SlotCount() >= kCapacity) {
        if (!full_) {
            ReportFault("drawing",
                        fmt::format("more than {} jointed models in one draw; the rest stand at rest", kCapacity));
        }
        full_ = true;
        return 0;
    }
    const uint32_t slot = SlotCount();
    matrices_.insert(matrices_.end(), joints.begin(), joints.end());
    // Fills the slot up, because SlotCount divides the vector's size by kMaxJoints.
    matrices_.resize(matrices_.size() + kMaxJoints - joints.size(), Mat4(1));
    return slot;
}

void JointTexture::Upload() {
    const uint32_t slots = SlotCount();
    if (slots <= uploaded_) return;
    glActiveTexture(GL_TEXTURE0);
    GLint previous = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
    glBindTexture(GL_TEXTURE_2D, handle_);
    // Whole texture rows go up, so the matrices are padded to the end of the last row.
    const int rows = RowsFor(slots);
    matrices_.resize(static_cast<size_t>(rows * kSlotsPerRow * kMaxJoints), Mat4(1));
    if (rows > rows_) {
        rows_ = std::bit_ceil(static_cast<unsigned>(rows));
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA32F, kWidth, rows_, 0, GL_RGBA, GL_FLOAT, nullptr);
        // 32-bit float textures cannot be filtered in plain ES 3.0, and the default minifying
        // filter would want mipmaps.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, kWidth, rows, GL_RGBA, GL_FLOAT, matrices_.data());
    // Drops the row padding again; otherwise, after 9 slots, the next Add would return 16 instead
    // of 9.
    matrices_.resize(static_cast<size_t>(slots) * kMaxJoints);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previous));
    uploaded_ = slots;
}

}  // namespace Tarvex::Engine
