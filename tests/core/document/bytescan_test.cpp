// The byte scans give, at every place of a text and for every byte value,
// what the plain loop over the bytes gives.
#include "core/document/bytescan.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <tuple>

TEST(ByteScan, BlocksAreTestedAsThePlainLoopTestsThem)
{
    // Mostly the bytes the scans look for, beside any other byte value, and
    // a long run of none of them so that some blocks hold nothing.
    const std::string looked = std::string("<>&\r\n\t /CDEMV\x7F\x80\xFF") + '\0';
    std::mt19937 random(7);
    std::string text;
    for (int i = 0; i < 2000; ++i)
        text += random() % 3 ? looked[random() % looked.size()] : char(random() % 256);
    text.insert(600, 300, 'a');

    // The tests of the document's scans and their parts, written once for
    // both kinds of chunk.
    const auto tests = std::make_tuple(
        [](const auto &c) { return c.equal(0, '<'); }, [](const auto &c) { return c.equal(0, '\0'); },
        [](const auto &c) { return c.high(0); }, [](const auto &c) { return c.atMost(-1, ' '); },
        [](const auto &c) { return c.equal(0, '\r') ^ c.equal(1, '\n'); },
        [](const auto &c) { return c.equal(0, 0) | c.high(0); }, [](const auto &c) { return c.zeroOrHigh(0); },
        [](const auto &c) {
            const auto tagStart = c.equal(1, 'C') | c.equal(1, 'M') | c.equal(1, 'D') | c.equal(1, 'V')
                                  | (c.equal(1, '/') & c.equal(2, 'E'));
            return c.equal(0, '<') & (c.equal(-1, '\n') | c.equal(-1, '\r') | (c.atMost(-1, ' ') & tagStart));
        });
    int test = 0;
    std::apply(
        [&](const auto &...each) {
            auto pin = [&](const auto &t) {
                for (size_t at = 1; at + 66 <= text.size(); ++at) {
                    const char *p = text.data() + at;
                    ASSERT_EQ(bytescan::scan64(p, t), bytescan::scan64<bytescan::PlainChunk>(p, t))
                        << "test " << test << " at " << at;
                    ASSERT_EQ(bytescan::any64(p, t), bytescan::any64<bytescan::PlainChunk>(p, t))
                        << "test " << test << " at " << at;
                }
                ++test;
            };
            (pin(each), ...);
        },
        tests);

    // Passing over whole chunks stops short of the plain loop's first
    // marked byte by less than a chunk, at most.
    const auto replaced = [](const auto &c) { return c.high(0) | c.equal(0, '&'); };
    for (size_t at = 0; at + 40 <= text.size(); ++at)
        for (size_t n = 0; n <= 40; ++n) {
            const size_t plain = bytescan::passed<bytescan::PlainChunk>(text.data() + at, n, replaced);
            const size_t passed = bytescan::passed(text.data() + at, n, replaced);
            ASSERT_LE(passed, plain) << "at " << at << ", " << n << " bytes";
            ASSERT_LT(plain - passed, size_t(bytescan::Chunk::kBytes)) << "at " << at << ", " << n << " bytes";
        }

    // The plain loop itself: bit i for byte i, `at` places from it.
    const char line[] = "\t<A>x</A>\r\n<C/>\r\n\t<B>\x80<B>\r\n...............................................";
    const auto lt = [](const auto &c) { return c.equal(0, '<'); };
    const auto afterLineFeed = [](const auto &c) { return c.equal(-1, '\n'); };
    EXPECT_EQ(bytescan::scan64<bytescan::PlainChunk>(line + 1, lt), 0b1000100000010000010001u);
    EXPECT_EQ(bytescan::scan64<bytescan::PlainChunk>(line + 1, afterLineFeed), 0b100000000010000010000000000u);
    EXPECT_EQ(bytescan::scan64<bytescan::PlainChunk>(line + 1, [](const auto &c) { return c.high(0); }), uint64_t(1)
                                                                                                             << 20);
}
