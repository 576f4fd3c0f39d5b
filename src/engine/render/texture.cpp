/*
 * Uploads image pixels into OpenGL ES textures, builds framebuffers that draw into such a texture,
 * and reads them back. Images run from the top row and GL from the bottom, so rows are flipped on
 * the way in and again in Capture. Each texture and render target records the context generation
 * it was made in, and its destructor deletes GL objects only while that generation is current. The
 * GL calls need the context current on the calling thread.
 */
#include "engine/render/texture.h"

#include <GLES3/gl3.h>

#include "engine/render/display.h"
#include "engine/render/render_error.h"

namespace Tarvex::Engine {
namespace {

/// What ES 3.0 guarantees, and what the atlases are kept within.
constexpr int kMaxTextureSize = 4096;

// Runs before a GL handle exists, so a refused size leaves nothing to delete. Both ends are
// included: 4096x1 passes, 4097x1 and 0x1 throw.
void CheckSize(glm::ivec2 size) {
    if (!HasGlContext()) throw RenderError("a texture needs an open display");
    if (size.x <= 0 || size.y <= 0 || size.x > kMaxTextureSize || size.y > kMaxTextureSize) {
        throw RenderError(fmt::format("texture size {}x{} is outside 1..{}", size.x, size.y, kMaxTextureSize));
    }
}

/// GL wants the bottom row first.
std::vector<uint8_t> BottomUp(const Image& image) {
    Image flipped = image;
    flipped.FlipRows();
    // A plain return does not move a member out of a local, so without std::move the whole buffer
    // would be copied once more.
    return std::move(flipped.pixels);
}

/// Binds a texture for an upload and, on leaving, binds back what the active unit held, so that making or updating
/// a texture never changes what a material bound for drawing.
class UploadBinding {
public:
    explicit UploadBinding(GLuint texture) {
        // This reads the binding of the active texture unit, so the active unit has to stay the
        // same until the destructor runs.
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous_);
        glBindTexture(GL_TEXTURE_2D, texture);
    }
    ~UploadBinding() { glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previous_)); }
    UploadBinding(const UploadBinding&) = delete;
    UploadBinding& operator=(const UploadBinding&) = delete;

private:
    GLint previous_ = 0;
};

}  // namespace

Texture::Texture(const Image& image, TextureSettings settings) : size_(image.Size()) {
    CheckSize(size_);
    // The flipped copy is a temporary that lives until this statement ends, and glTexImage2D has
    // read it by then.
    Allocate(BottomUp(image).data(), settings);
}

Texture::Texture(glm::ivec2 size, TextureSettings settings) : size_(size) {
    CheckSize(size_);
    Allocate(nullptr, settings);
}

void Texture::Allocate(const uint8_t* pixels, TextureSettings settings) {
    context_ = GlContextGeneration();
    glGenTextures(1, &handle_);
    const UploadBinding binding(handle_);
    // Rows are tightly packed. Under an alignment of 8, GL would take the 12 bytes of a 3-pixel
    // row as 16 and read the image skewed.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Null pixels reserve storage with undefined contents, so an empty texture has to be drawn or
    // cleared before it is sampled.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size_.x, size_.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    const GLint magnify = settings.smooth ? GL_LINEAR : GL_NEAREST;
    // Mip levels matter only when shrinking; the magnification filter accepts just the two plain
    // values.
    const GLint minify =
        settings.mipmaps ? (settings.smooth ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST) : magnify;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magnify);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minify);
    const GLint wrap = settings.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    if (settings.mipmaps && pixels) glGenerateMipmap(GL_TEXTURE_2D);
}

Texture::~Texture() {
    // A lost context took its textures along, and the same number may now name a texture of a
    // newer one, which this call would delete.
    if (GlContextGeneration() == context_) glDeleteTextures(1, &handle_);
}

std::shared_ptr<Texture> Texture::Load(const std::filesystem::path& png, TextureSettings settings) {
    return std::make_shared<Texture>(LoadImage(png), settings);
}

std::shared_ptr<Texture> Texture::LoadSvg(const std::filesystem::path& svg, glm::ivec2 size, TextureSettings settings) {
    return std::make_shared<Texture>(Engine::LoadSvg(svg, size), settings);
}

// The reference is to the static pointer itself, so it follows a replacement, while a copied
// pointer keeps the texture it was taken from.
const std::shared_ptr<Texture>& Texture::White() {
    // Made again when a new display opens, since the old one took its texture along.
    static std::shared_ptr<Texture> white;
    if (!white || white->context_ != GlContextGeneration()) {
        white = std::make_shared<Texture>(Image(1, 1, Color::White()));
    }
    return white;
}

void Texture::Update(const Image& image) {
    // glTexSubImage2D writes into the existing storage and cannot resize it.
    if (image.Size() != size_) {
        throw RenderError(
            fmt::format("texture update of {}x{} into {}x{}", image.width, image.height, size_.x, size_.y));
    }
    const UploadBinding binding(handle_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, size_.x, size_.y, GL_RGBA, GL_UNSIGNED_BYTE, BottomUp(image).data());
}

// Turns a row counted from the top into GL's offset from the bottom. In a texture 10 high, top 2
// with 3 rows gives 10 - 2 - 3 = 5, so GL rows 5 to 7 receive image rows 4 to 2.
void Texture::UpdateRows(int top, const Image& rows) {
    if (rows.width != size_.x || top < 0 || top + rows.height > size_.y) {
        throw RenderError(fmt::format("texture update of {}x{} rows at {} into {}x{}", rows.width, rows.height, top,
                                      size_.x, size_.y));
    }
    if (rows.height == 0) return;
    const UploadBinding binding(handle_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // The texture holds the image bottom row first.
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, size_.y - top - rows.height, rows.width, rows.height, GL_RGBA,
                    GL_UNSIGNED_BYTE, BottomUp(rows).data());
}

// The colour texture is made first, so a size it refuses throws before there is a framebuffer.
RenderTarget::RenderTarget(glm::ivec2 size, bool depth)
    : color_(std::make_shared<Texture>(size)), context_(GlContextGeneration()) {
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_->Handle(), 0);
    if (depth) {
        glGenRenderbuffers(1, &depth_);
        glBindRenderbuffer(GL_RENDERBUFFER, depth_);
        // Depth and stencil share one buffer, which is attached to both points at once.
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, size.x, size.y);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
    }
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        // The destructor does not run when a constructor throws, so both are deleted here, while
        // color_ releases itself. Without a depth buffer depth_ is 0, which GL ignores.
        glDeleteRenderbuffers(1, &depth_);
        glDeleteFramebuffers(1, &framebuffer_);
        throw RenderError(fmt::format("render target {}x{} is incomplete (status 0x{:X})", size.x, size.y, status));
    }
}

RenderTarget::~RenderTarget() {
    if (GlContextGeneration() != context_) return;
    glDeleteRenderbuffers(1, &depth_);
    glDeleteFramebuffers(1, &framebuffer_);
}

// glReadPixels into client memory waits until the drawing is finished, which stalls the frame.
// Framebuffer 0 is bound afterwards, so a target has to be bound again before more is drawn into
// it.
Image RenderTarget::Capture() const {
    const glm::ivec2 size = Size();
    Image image(size.x, size.y);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    image.FlipRows();
    return image;
}

}  // namespace Tarvex::Engine
