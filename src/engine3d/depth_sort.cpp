// Depth ordering for the painter's rule: integer keys per face (or per vertex
// for the sprites), sorted ascending together with face_sort_index, so that
// position 0 holds the farthest face.
#include <algorithm>
#include <utility>

#include "engine3d/raster_local.h"

int32_t face_keys[work_entries];
uint16_t face_sort_index[work_entries];

namespace {

// Ranges waiting to be sorted. The larger part of each partition is kept
// here and the smaller one sorted first, so at most log2(8192) + 1 wait.
constexpr int sort_stack_entries = 32;

struct sort_range {
    int32_t lo, hi;
};

}  // namespace

void compute_face_keys(int32_t* keys, const object3d* obj)
{
    int32_t n = work_count(obj->face_count);
    for (int32_t i = 0; i < n; ++i) {
        const face3d& f = obj->faces[i];
        int32_t sum = 0;
        for (const face_corner& c : f.corner) {
            int32_t z = static_cast<uint32_t>(c.vertex) < static_cast<uint32_t>(work_entries) ? view_vertices[c.vertex].z : 0;
            sum = wrap_add(sum, z);
        }
        // A shift by 2, not a division by 3: only the keys' order matters.
        keys[i] = wrap_sub(0, sum >> 2);
        face_sort_index[i] = static_cast<uint16_t>(i);
    }
}

void depth_sort(int32_t lo, int32_t hi, int32_t* keys)
{
    sort_range pending[sort_stack_entries];
    int top = 0;
    pending[top++] = sort_range{std::max(lo, 0), std::min(hi, work_entries - 1)};
    while (top > 0) {
        sort_range r = pending[--top];
        while (r.lo < r.hi) {
            // The pivot's value is copied first: the exchanges move its entry.
            int32_t p = keys[(r.lo + r.hi) >> 1];
            int32_t i = r.lo;
            int32_t j = r.hi;
            while (i <= j) {
                while (keys[i] < p) ++i;
                while (keys[j] > p) --j;
                if (i <= j) {
                    // Keys equal to the pivot are exchanged too: which of two
                    // equally deep faces ends on top follows from these steps.
                    std::swap(keys[i], keys[j]);
                    std::swap(face_sort_index[i], face_sort_index[j]);
                    ++i;
                    --j;
                }
            }
            sort_range left{r.lo, j};
            sort_range right{i, r.hi};
            if (left.hi - left.lo > right.hi - right.lo) std::swap(left, right);
            if (right.lo < right.hi) pending[top++] = right;
            r = left;
        }
    }
}
