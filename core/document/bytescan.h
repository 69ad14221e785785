// The byte scans of a project's text, each giving a mask with bit i for
// byte i or a number of bytes passed: a map is tens of megabytes of mostly
// plain ASCII, and these scans look at every byte of it. Internal to
// core/document.
//
// A test is written once, as a function of a Chunk: Chunk::equal(at, c) and
// the others test the bytes `at` places (-1 to 2) from the chunk's own. The
// plain Chunk is one byte, so a scan with it is the plain loop over the
// bytes; with SSE2 a chunk is sixteen bytes tested at once. scan64 and any64
// read the 64 bytes at p, one before them and two after; passed reads only
// its own bytes.
#pragma once

#include <cstddef>
#include <cstdint>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace bytescan {

// One byte.
class PlainChunk {
public:
    static constexpr int kBytes = 1;
    using Lanes = bool;

    explicit PlainChunk(const char *p) : m_p(reinterpret_cast<const unsigned char *>(p)) {}
    Lanes equal(int at, char c) const { return m_p[at] == static_cast<unsigned char>(c); }
    Lanes atMost(int at, unsigned char c) const { return m_p[at] <= c; }
    // Above 0x7F.
    Lanes high(int at) const { return m_p[at] >= 0x80; }
    // NUL or above 0x7F.
    Lanes zeroOrHigh(int at) const { return m_p[at] == 0 || m_p[at] >= 0x80; }
    static uint64_t mask(Lanes lanes) { return lanes; }

private:
    const unsigned char *m_p;
};

#ifdef __SSE2__
// Sixteen bytes; a lane's truth is its top bit.
class Sse2Chunk {
public:
    static constexpr int kBytes = 16;
    struct Lanes {
        __m128i v;
        friend Lanes operator|(Lanes a, Lanes b) { return {_mm_or_si128(a.v, b.v)}; }
        friend Lanes operator&(Lanes a, Lanes b) { return {_mm_and_si128(a.v, b.v)}; }
        friend Lanes operator^(Lanes a, Lanes b) { return {_mm_xor_si128(a.v, b.v)}; }
    };

    explicit Sse2Chunk(const char *p) : m_p(p) {}
    Lanes equal(int at, char c) const { return {_mm_cmpeq_epi8(load(at), _mm_set1_epi8(c))}; }
    Lanes atMost(int at, unsigned char c) const
    {
        const __m128i limit = _mm_set1_epi8(static_cast<char>(c));
        return {_mm_cmpeq_epi8(_mm_max_epu8(load(at), limit), limit)};
    }
    Lanes high(int at) const { return {load(at)}; }
    // As signed bytes, those below 1.
    Lanes zeroOrHigh(int at) const { return {_mm_cmpgt_epi8(_mm_set1_epi8(1), load(at))}; }
    static uint64_t mask(Lanes lanes) { return unsigned(_mm_movemask_epi8(lanes.v)); }

private:
    __m128i load(int at) const { return _mm_loadu_si128(reinterpret_cast<const __m128i *>(m_p + at)); }
    const char *m_p;
};
using Chunk = Sse2Chunk;
#else
using Chunk = PlainChunk;
#endif

// Bit i: test(the chunk at p + i) holds for byte i.
template <typename C = Chunk, typename Test> uint64_t scan64(const char *p, const Test &test)
{
    uint64_t marks = 0;
    for (int i = 0; i < 64; i += C::kBytes)
        marks |= C::mask(test(C(p + i))) << i;
    return marks;
}

// Whether test holds for any of the 64 bytes at p.
template <typename C = Chunk, typename Test> bool any64(const char *p, const Test &test)
{
    auto lanes = test(C(p));
    for (int i = C::kBytes; i < 64; i += C::kBytes)
        lanes = lanes | test(C(p + i));
    return C::mask(lanes) != 0;
}

// How many of the n bytes at s can be passed over whole chunks at a time,
// test holding for none of their bytes; what follows (a chunk with a marked
// byte, or a tail shorter than a chunk) is left to the caller's plain loop.
// Reads none of the bytes after the n, so test may only look at its
// chunk's own bytes (at 0).
template <typename C = Chunk, typename Test> size_t passed(const char *s, size_t n, const Test &test)
{
    size_t i = 0;
    while (n - i >= size_t(C::kBytes) && !C::mask(test(C(s + i))))
        i += C::kBytes;
    return i;
}

} // namespace bytescan
