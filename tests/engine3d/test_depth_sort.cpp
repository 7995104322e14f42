// Depth ordering: the keys of faces and the exact exchanges of the sort,
// which decide the order among equally deep faces.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <vector>

#include "engine3d/object3d.h"

namespace {

// Bundles the keys after sorting with face_sort_index as the same sort left it, so a test can
// check that each key still sits with the face it came from.
struct sorted {
    std::vector<int32_t> keys;
    std::vector<uint16_t> index;
};

// Takes the keys by value, so the caller's vector stays as given. face_sort_index is set to 0 .. n
// - 1 first, so its final state shows where depth_sort moved each face. The range passed is
// inclusive, so the last index is size - 1.
sorted sort_keys(std::vector<int32_t> keys)
{
    std::iota(face_sort_index, face_sort_index + keys.size(), 0);
    depth_sort(0, static_cast<int32_t>(keys.size()) - 1, keys.data());
    return {keys, std::vector<uint16_t>(face_sort_index, face_sort_index + keys.size())};
}

// The expected index vectors pin the exact exchanges, not just a sorted result. Two equal fives
// come out as faces 1, 0, and four as 2, 3, 0, 1, so a change to the pivot choice or the swap
// order shows here.
TEST(DepthSort, OrdersOfTheWorkedCases)
{
    const struct {
        std::vector<int32_t> keys;
        std::vector<int32_t> sorted_keys;
        std::vector<uint16_t> index;
    } cases[] = {
        {{3, 1, 2}, {1, 2, 3}, {1, 2, 0}},
        {{5, 5}, {5, 5}, {1, 0}},
        {{5, 5, 5}, {5, 5, 5}, {2, 1, 0}},
        {{5, 5, 5, 5}, {5, 5, 5, 5}, {2, 3, 0, 1}},
        {{-10, -30, -20, -30}, {-30, -30, -20, -10}, {3, 1, 2, 0}},
        {{-5, -5, -9}, {-9, -5, -5}, {2, 1, 0}},
        {{7}, {7}, {0}},
    };
    for (const auto& c : cases) {
        sorted s = sort_keys(c.keys);
        EXPECT_EQ(s.keys, c.sorted_keys);
        EXPECT_EQ(s.index, c.index) << "first key " << c.keys[0];
    }
}

// With the upper bound below the lower one nothing is read or written: the keys and the 1234
// sentinel in the index keep their values.
TEST(DepthSort, EmptyRangeChangesNothing)
{
    int32_t keys[2] = {9, 4};
    face_sort_index[0] = 1234;
    depth_sort(0, -1, keys);
    EXPECT_EQ(keys[0], 9);
    EXPECT_EQ(face_sort_index[0], 1234);
}

TEST(DepthSort, LargeInputsSortAndKeepKeysWithTheirFaces)
{
    // 8192 equal keys (the deepest ranges a recursive sort would reach) and
    // a scrambled range with many repeats.
    std::vector<int32_t> equal(work_entries, 42);
    // All the keys are equal, so only the index can show a fault. Sorting a copy of it and
    // comparing with 0 .. 8191 checks that it is still a permutation, with no face lost or
    // repeated.
    sorted e = sort_keys(equal);
    EXPECT_TRUE(std::all_of(e.keys.begin(), e.keys.end(), [](int32_t k) { return k == 42; }));
    std::vector<uint16_t> seen = e.index;
    std::sort(seen.begin(), seen.end());
    for (int32_t i = 0; i < work_entries; ++i) ASSERT_EQ(seen[i], i);

    std::vector<int32_t> keys(5000);
    // Multiplying by 7919 modulo 613 scatters the keys over -300 .. 312. With 5000 keys and at
    // most 613 distinct values, repeats are many.
    for (int32_t i = 0; i < 5000; ++i) keys[i] = static_cast<int32_t>((i * 7919u) % 613u) - 300;
    sorted s = sort_keys(keys);
    EXPECT_TRUE(std::is_sorted(s.keys.begin(), s.keys.end()));
    // Each sorted key must equal the original key of the face its index names.
    for (int32_t k = 0; k < 5000; ++k) ASSERT_EQ(s.keys[k], keys[s.index[k]]) << k;
}

TEST(DepthSort, FaceKeysShiftTheSumOfDepths)
{
    const struct {
        int32_t za, zb, zc, key;
    } cases[] = {
        {100, 200, 300, -150},
        {-1, 0, 0, 1},          // -1 >> 2 is -1
        {400, 400, 400, -300},
        {0x7fffffff, 1, 0, 0x20000000},   // the sum wraps to INT_MIN
    };
    // Face f uses view vertices 3f .. 3f + 2, so no two faces share a vertex.
    face3d faces[4];
    for (int f = 0; f < 4; ++f) {
        const auto& c = cases[f];
        int32_t z[3] = {c.za, c.zb, c.zc};
        for (int k = 0; k < 3; ++k) {
            view_vertices[3 * f + k].z = z[k];
            faces[f].corner[k].vertex = 3 * f + k;
        }
    }
    object3d obj{};
    obj.face_count = 4;
    obj.faces = faces;
    int32_t keys[4];
    // The 99s show that compute_face_keys resets the index to 0 .. 3 itself.
    std::fill_n(face_sort_index, 4, 99);
    compute_face_keys(keys, &obj);
    for (int f = 0; f < 4; ++f) {
        // Each expected key is minus the summed depths shifted right by two. For example, 600 >> 2
        // = 150 gives -150. The sum 0x7fffffff + 1 wraps to INT_MIN, whose shift, -0x20000000,
        // negates to 0x20000000.
        EXPECT_EQ(keys[f], cases[f].key) << f;
        EXPECT_EQ(face_sort_index[f], f);
    }
}

}  // namespace
