// Grow-only pixel buffers of the GUI side: display images in ARGB32 and
// working copies in RGB48. A smaller request keeps the larger block (and its
// stale content), so repeated redraws at the same or a smaller size allocate
// nothing; only a larger request, Destroy or destruction frees the block.
// Creating and destroying a block writes one line to standard output.
#pragma once

#include "HelperExceptions.h"

#include <QSize>

#include <cstdint>
#include <cstdio>
#include <limits>
#include <new>

namespace Helper {

// A block of elements that only grows. The count is the capacity.
template <typename T>
class CGrowingBuffer
{
public:
    CGrowingBuffer() = default;
    virtual ~CGrowingBuffer() { CGrowingBuffer::Destroy(); }
    CGrowingBuffer(const CGrowingBuffer&) = delete;
    CGrowingBuffer& operator=(const CGrowingBuffer&) = delete;

    // Keeps the held block when it has at least count elements (returns
    // false). Otherwise destroys it and allocates count zeroed elements
    // (returns true). A count beyond the 32-bit count field fails like an
    // allocation (std::bad_alloc) and leaves the buffer empty.
    bool Create(uint64_t count)
    {
        if (m_pData && count <= m_uiCount)
            return false;
        Destroy();
        if (count > std::numeric_limits<uint32_t>::max())
            throw std::bad_alloc();
        m_pData = new T[count]();
        m_uiCount = uint32_t(count);
        std::printf("CGrowingBuffer::Create-> %u\n", m_uiCount);
        std::fflush(stdout);
        return true;
    }

    virtual void Destroy()
    {
        if (!m_pData && m_uiCount == 0)
            return;
        std::printf("CGrowingBuffer::Destroy-> %u\n", m_uiCount);
        std::fflush(stdout);
        m_uiCount = 0;
        delete[] m_pData;
        m_pData = nullptr;
    }

    T* Data() const { return m_pData; }
    uint32_t Count() const { return m_uiCount; }

private:
    uint32_t m_uiCount = 0;
    T* m_pData = nullptr;
};

// An image of C elements per pixel in a growing buffer; width and height
// describe the image, the count the capacity.
template <typename T, int C>
class CImageBuffer : public CGrowingBuffer<T>
{
public:
    // Throws CExceptionInvalidParameter, before anything changes, unless
    // width and height are both above 0. Returns true when a new block was
    // allocated; width and height are stored in either case.
    bool Create(int32_t width, int32_t height)
    {
        if (width <= 0 || height <= 0)
            throw CExceptionInvalidParameter();
        const uint64_t count = uint64_t(width) * uint64_t(height) * uint64_t(C);
        const bool created = CGrowingBuffer<T>::Create(count);
        m_iWidth = width;
        m_iHeight = height;
        return created;
    }
    bool Create(const QSize& size) { return Create(size.width(), size.height()); }

    void Destroy() override
    {
        m_iWidth = 0;
        m_iHeight = 0;
        CGrowingBuffer<T>::Destroy();
    }

    int32_t Width() const { return m_iWidth; }
    int32_t Height() const { return m_iHeight; }

private:
    int32_t m_iWidth = 0;
    int32_t m_iHeight = 0;
};

// Display image: one 0xAARRGGBB value per pixel.
class CARGB32Buffer : public CImageBuffer<unsigned int, 1>
{
};

// Working image: red, green, blue as unsigned 16-bit values per pixel.
class CRGB48Buffer : public CImageBuffer<unsigned short, 3>
{
public:
    // Fills the buffer with the grey checkerboard shown behind empty views.
    // Drawing needs the GUI layer: defined in the widget library.
    bool SetCheckerboard();
};

}  // namespace Helper
