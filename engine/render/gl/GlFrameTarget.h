#pragma once
// A framebuffer of the frame's size with a colour (and optionally a depth) renderbuffer of so
// many samples a pixel: where the scene is drawn when the window has no multisampling (4
// samples, resolved into the window's), and where a multisampled window's picture is resolved
// before its pixels are read (1 sample; Mesa does not resolve a window's samples when reading
// them). Construct and destroy it with the context current.
namespace engine::gl {

class GlFrameTarget {
public:
    // samples: wanted a pixel; at most the context's GL_MAX_SAMPLES are used (1 or less: none).
    GlFrameTarget(int samples, bool withDepth);
    ~GlFrameTarget();
    GlFrameTarget(const GlFrameTarget&) = delete;
    GlFrameTarget& operator=(const GlFrameTarget&) = delete;

    int samples() const { return _samples; }
    // Makes it the size of the frame (kept while the size stays) and binds it for drawing.
    // Throws InvalidOperationException when the driver cannot make such a framebuffer.
    void Bind(int width, int height);
    unsigned framebuffer() const { return _framebuffer; }

private:
    void Free();
    int _samples = 0;
    bool _withDepth = false;
    int _width = 0, _height = 0;
    unsigned _framebuffer = 0, _colour = 0, _depth = 0;
};

// Copies the colour of one framebuffer into another of the same size (0 is the window's),
// averaging the samples of a multisampled source; the destination stays bound.
void CopyColour(unsigned from, unsigned to, int width, int height);

} // namespace engine::gl
