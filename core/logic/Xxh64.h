#pragma once
// XXH64 with seed 0, as published with xxHash: a digest that is the same for
// the same bytes in every process and on every machine, and fast enough to
// take of a large file at every open and save.
#include <QByteArray>
#include <QByteArrayView>

#include <cstdint>

class Xxh64
{
public:
    Xxh64();
    void add(QByteArrayView bytes);
    std::uint64_t value() const;
    // The value as 16 lower-case hexadecimal digits.
    QByteArray hex() const;

    static std::uint64_t of(QByteArrayView bytes);

private:
    std::uint64_t lanes_[4];
    // Bytes of a stripe not yet mixed in.
    unsigned char pending_[32] = {};
    std::uint64_t pendingSize_ = 0;
    std::uint64_t total_ = 0;
};
