#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/plat.h"

namespace {
// Fills the buffer with a pattern, clears [offset, offset + length) and
// checks that exactly those bytes became zero.
void check_clear(unsigned char* buffer, size_t size, size_t offset, size_t length)
{
    for (size_t i = 0; i < size; ++i) buffer[i] = static_cast<unsigned char>(0x5A ^ (i * 7));
    plat::zero_memory(buffer + offset, length);
    size_t wrong = 0, first_wrong = size;
    for (size_t i = 0; i < size; ++i) {
        const bool inside = i >= offset && i < offset + length;
        const unsigned char want = inside ? 0 : static_cast<unsigned char>(0x5A ^ (i * 7));
        if (buffer[i] != want) {
            if (!wrong) first_wrong = i;
            ++wrong;
        }
    }
    EXPECT_EQ(wrong, 0u) << "offset " << offset << " length " << length << ", first wrong byte " << first_wrong;
}
}  // namespace

// Clearing sets exactly the asked bytes to zero, whether whole pages are
// handed back (inside a block of its own) or the bytes are written: ranges
// that start and end inside pages, on page edges, inside one page, and none.
TEST(ZeroMemory, ClearsExactlyTheRange)
{
    const size_t page = static_cast<size_t>(plat::allocation_granularity());
    const size_t size = 6 * page;
    unsigned char* block = plat::zeroed_block(size);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % page, 0u);
    for (size_t i = 0; i < size; ++i) ASSERT_EQ(block[i], 0) << i;

    std::vector<unsigned char> plain(size + 16);
    // An odd start, so that no page edge falls where the block's would.
    unsigned char* unaligned = plain.data() + 3;

    const struct {
        size_t offset, length;
    } cases[] = {
        {0, 6 * page},              // the whole block
        {1, 6 * page - 2},          // partial pages at both ends
        {page - 1, 2 * page + 2},   // one byte before a page edge to one after
        {page, 3 * page},           // page edges only
        {2 * page + 5, 100},        // inside one page
        {3 * page - 10, 20},        // across one edge, no whole page
        {4 * page, 0},              // nothing
        {5 * page, page},           // the last page
    };
    for (const auto& c : cases) {
        check_clear(block, size, c.offset, c.length);
        check_clear(unaligned, size, c.offset, c.length);
    }
    // Pages handed back are ordinary memory again.
    plat::zero_memory(block, size);
    std::memset(block, 0xC3, size);
    for (size_t i = 0; i < size; i += page / 2) EXPECT_EQ(block[i], 0xC3) << i;
}

// Bringing pages in leaves every byte as it was, also at unaligned ends and
// on pages never touched before.
TEST(Prefault, KeepsTheBytes)
{
    const size_t page = static_cast<size_t>(plat::allocation_granularity());
    std::vector<unsigned char> plain(5 * page + 7);
    for (size_t i = 0; i < plain.size(); ++i) plain[i] = static_cast<unsigned char>(i * 13 + 1);
    plat::prefault(plain.data() + 3, plain.size() - 5);
    for (size_t i = 0; i < plain.size(); ++i) ASSERT_EQ(plain[i], static_cast<unsigned char>(i * 13 + 1)) << i;

    unsigned char* fresh = plat::zeroed_block(4 * page);
    ASSERT_NE(fresh, nullptr);
    plat::prefault(fresh + page / 2, 2 * page);
    for (size_t i = 0; i < 4 * page; ++i) ASSERT_EQ(fresh[i], 0) << i;
    fresh[page] = 9;
    EXPECT_EQ(fresh[page], 9);
}
