// runtime_array.inl - template bodies of RtArray, included by runtime.h.
#pragma once

#include <algorithm>
#include <cmath>
#include <new>

namespace rt_detail {

// Counts per dimension from the caller's numbers: a negative count ends the
// list of dimensions; counts are truncated toward zero.
inline int ReadDims(double d0, double d1, double d2, double d3, int dims[4]) {
    const double in[4] = {d0, d1, d2, d3};
    int n = 0;
    for (int k = 0; k < 4; ++k) {
        if (k > 0 && in[k] < 0) break;
        double t = std::trunc(in[k]);
        if (!(t >= 0) || t > 1e9) ArrayStorageFault();
        dims[n++] = static_cast<int>(t);
    }
    for (int k = n; k < 4; ++k) dims[k] = 1;
    return n;
}

// Element count of a shape. More than StorageLimit bytes counts as storage
// exhausted: a wild size must end the program with error 7, not drive the
// machine into swapping or the allocator into aborting.
constexpr size_t StorageLimit = size_t(1) << 28;

inline size_t Volume(const int dims[4], int count, size_t elementSize) {
    size_t v = 1;
    for (int k = 0; k < count; ++k) {
        v *= static_cast<size_t>(dims[k]);
        if (v > StorageLimit / elementSize) ArrayStorageFault();
    }
    return v;
}

}  // namespace rt_detail

template <typename T>
void SizeArray(RtArray<T>& a, double d0, double d1, double d2, double d3) {
    int dims[4];
    int count = rt_detail::ReadDims(d0, d1, d2, d3, dims);
    size_t volume = rt_detail::Volume(dims, count, sizeof(T));
    try {
        std::vector<T> fresh(volume);
        a.Elements.swap(fresh);
    } catch (const std::bad_alloc&) {
        ArrayStorageFault();
    }
    for (int k = 0; k < 4; ++k) a.Dims[k] = dims[k];
    a.DimCount = count;
}

template <typename T>
void ResizeArrayKeep(RtArray<T>& a, double d0, double d1, double d2, double d3) {
    int dims[4];
    int count = rt_detail::ReadDims(d0, d1, d2, d3, dims);
    size_t volume = rt_detail::Volume(dims, count, sizeof(T));
    std::vector<T> fresh;
    try {
        fresh.resize(volume);
    } catch (const std::bad_alloc&) {
        ArrayStorageFault();
    }
    if (a.DimCount > 0) {
        // Copy every element whose indices exist in both shapes.
        int lim[4];
        for (int k = 0; k < 4; ++k) lim[k] = std::min(a.Dims[k], dims[k]);
        for (int i0 = 0; i0 < lim[0]; ++i0)
            for (int i1 = 0; i1 < lim[1]; ++i1)
                for (int i2 = 0; i2 < lim[2]; ++i2)
                    for (int i3 = 0; i3 < lim[3]; ++i3) {
                        size_t from = ((size_t(i0) * a.Dims[1] + i1) * a.Dims[2] + i2) * a.Dims[3] + i3;
                        size_t to = ((size_t(i0) * dims[1] + i1) * dims[2] + i2) * dims[3] + i3;
                        fresh[to] = std::move(a.Elements[from]);
                    }
    }
    a.Elements.swap(fresh);
    for (int k = 0; k < 4; ++k) a.Dims[k] = dims[k];
    a.DimCount = count;
}

template <typename T>
T& ElementAt(RtArray<T>& a, double i0, double i1, double i2, double i3) {
    // An index i is valid when trunc(i) lies in 0..size-1, that is when
    // -1 < i < size; NaN fails every comparison. Dimensions beyond DimCount
    // have size 1, so their index must truncate to 0. This is on the path of
    // every font pixel, so it avoids calls into libm.
    if (!(a.DimCount > 0 && i0 > -1.0 && i0 < a.Dims[0] && i1 > -1.0 && i1 < a.Dims[1] &&
          i2 > -1.0 && i2 < a.Dims[2] && i3 > -1.0 && i3 < a.Dims[3]))
        ArrayIndexFault();
    size_t at = static_cast<size_t>(static_cast<long>(i0));
    at = at * static_cast<size_t>(a.Dims[1]) + static_cast<size_t>(static_cast<long>(i1));
    at = at * static_cast<size_t>(a.Dims[2]) + static_cast<size_t>(static_cast<long>(i2));
    at = at * static_cast<size_t>(a.Dims[3]) + static_cast<size_t>(static_cast<long>(i3));
    return a.Elements[at];
}
