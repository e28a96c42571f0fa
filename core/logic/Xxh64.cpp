/*
 * Computes the digest in pieces: add() mixes each full 32-byte stripe into four 64-bit lanes and
 * keeps any shorter remainder in pending_, while value() folds the lanes, the total length and
 * that remainder into the result without changing any state. Bytes may therefore still be added
 * after a value is read, and the same bytes split into any sequence of add() calls give the same
 * value. of() does both steps for a single buffer.
 */
#include "core/logic/Xxh64.h"

#include <QtEndian>

#include <cstring>

namespace {

constexpr std::uint64_t Seed = 0;
constexpr std::uint64_t Prime1 = 0x9E3779B185EBCA87ULL;
constexpr std::uint64_t Prime2 = 0xC2B2AE3D27D4EB4FULL;
constexpr std::uint64_t Prime3 = 0x165667B19E3779F9ULL;
constexpr std::uint64_t Prime4 = 0x85EBCA77C2B2AE63ULL;
constexpr std::uint64_t Prime5 = 0x27D4EB2F165667C5ULL;

// r must lie in 1..63, since a shift by 64 is undefined in C++; every call here passes a constant
// in that range.
inline std::uint64_t rotl(std::uint64_t x, int r) { return (x << r) | (x >> (64 - r)); }

// memcpy allows the eight bytes to sit at any alignment, and qFromLittleEndian makes the value the
// same on big-endian machines, which the per-machine sameness of the digest relies on.
inline std::uint64_t read64(const unsigned char *p)
{
    std::uint64_t v;
    std::memcpy(&v, p, sizeof v);
    return qFromLittleEndian(v);
}

inline std::uint32_t read32(const unsigned char *p)
{
    std::uint32_t v;
    std::memcpy(&v, p, sizeof v);
    return qFromLittleEndian(v);
}

inline std::uint64_t round(std::uint64_t acc, std::uint64_t input)
{
    acc += input * Prime2;
    acc = rotl(acc, 31);
    return acc * Prime1;
}

inline std::uint64_t mergeRound(std::uint64_t acc, std::uint64_t lane)
{
    acc ^= round(0, lane);
    return acc * Prime1 + Prime4;
}

inline void stripe(std::uint64_t (&lanes)[4], const unsigned char *p)
{
    lanes[0] = round(lanes[0], read64(p));
    lanes[1] = round(lanes[1], read64(p + 8));
    lanes[2] = round(lanes[2], read64(p + 16));
    lanes[3] = round(lanes[3], read64(p + 24));
}

} // namespace

// The subtraction wraps modulo 2^64, as unsigned arithmetic in C++ always does.
Xxh64::Xxh64() : lanes_{Seed + Prime1 + Prime2, Seed + Prime2, Seed, Seed - Prime1} {}

void Xxh64::add(QByteArrayView bytes)
{
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.data());
    std::uint64_t size = std::uint64_t(bytes.size());
    total_ += size;
    // Example: with 10 bytes pending, adding 15 keeps all 25 pending; adding 30 instead fills the
    // stripe with 22, mixes it, and leaves the last 8 pending.
    if (pendingSize_ + size < 32) {
        // The guard skips memcpy for an empty view, whose data pointer may be null.
        if (size)
            std::memcpy(pending_ + pendingSize_, p, size);
        pendingSize_ += size;
        return;
    }
    if (pendingSize_) {
        const std::uint64_t fill = 32 - pendingSize_;
        std::memcpy(pending_ + pendingSize_, p, fill);
        stripe(lanes_, pending_);
        p += fill;
        size -= fill;
        pendingSize_ = 0;
    }
    for (; size >= 32; p += 32, size -= 32)
        stripe(lanes_, p);
    if (size)
        std::memcpy(pending_, p, size);
    pendingSize_ = size;
}

std::uint64_t Xxh64::value() const
{
    std::uint64_t h;
    // Below 32 bytes in total no stripe was ever mixed, so the lanes still hold their start values
    // and are left out; pending_ then holds every byte.
    if (total_ >= 32) {
        h = rotl(lanes_[0], 1) + rotl(lanes_[1], 7) + rotl(lanes_[2], 12) + rotl(lanes_[3], 18);
        for (const std::uint64_t lane : lanes_)
            h = mergeRound(h, lane);
    } else {
        h = Seed + Prime5;
    }
    h += total_;
    const unsigned char *p = pending_;
    std::uint64_t left = pendingSize_;
    // The remaining tail, at most 31 bytes, is consumed 8, then 4, then 1 byte at a time; for
    // example, 13 bytes take one 8-byte step, one 4-byte step and one single-byte step.
    for (; left >= 8; p += 8, left -= 8)
        h = rotl(h ^ round(0, read64(p)), 27) * Prime1 + Prime4;
    if (left >= 4) {
        h = rotl(h ^ (std::uint64_t(read32(p)) * Prime1), 23) * Prime2 + Prime3;
        p += 4;
        left -= 4;
    }
    for (; left > 0; ++p, --left)
        h = rotl(h ^ (std::uint64_t(*p) * Prime5), 11) * Prime1;
    h ^= h >> 33;
    h *= Prime2;
    h ^= h >> 29;
    h *= Prime3;
    h ^= h >> 32;
    return h;
}

// Base 16 gives lower-case digits without leading zeros, so the padding keeps the width fixed: a
// value of 0xAB becomes "00000000000000ab".
QByteArray Xxh64::hex() const { return QByteArray::number(quint64(value()), 16).rightJustified(16, '0'); }

std::uint64_t Xxh64::of(QByteArrayView bytes)
{
    Xxh64 digest;
    digest.add(bytes);
    return digest.value();
}
