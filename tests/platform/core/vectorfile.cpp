/*
 * Saves and loads test vector rows as one flat byte string: an eight-byte signature, then
 * fixed-size records with no row count. Writer and reader use mirrored helpers, so a change of
 * field width or order must be made on both sides and in RowBytes. The reader checks signature and
 * length first, because the helpers do no bounds checks.
 */
#include "vectorfile.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace vlnoska::test {
namespace {

constexpr char Magic[8] = {'V', 'L', 'X', '8', '7', 'V', '1', '\n'};
// This is 31 bytes, so two rows make a file of 8 + 2 * 31 = 70.
constexpr std::size_t RowBytes = 1 + 3 * 10;

void Put(std::string& out, std::uint64_t value, int bytes)
{
    // The lowest byte goes first whatever the processor's own order: 0x3FFF in two bytes becomes
    // FF 3F.
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

std::uint64_t Get(const std::string& in, std::size_t& pos, int bytes)
{
    std::uint64_t value = 0;
    for (int i = 0; i < bytes; ++i)
        value |= std::uint64_t{static_cast<unsigned char>(in[pos++])} << (8 * i);
    return value;
}

void PutValue(std::string& out, X87Bits v)
{
    Put(out, v.signExponent, 2);
    Put(out, v.significand, 8);
}

X87Bits GetValue(const std::string& in, std::size_t& pos)
{
    X87Bits v;
    v.signExponent = static_cast<std::uint16_t>(Get(in, pos, 2));
    v.significand = Get(in, pos, 8);
    return v;
}

} // namespace

void WriteVectorFile(const std::string& path, const std::vector<VectorRow>& rows)
{
    std::string bytes(Magic, sizeof Magic);
    for (const VectorRow& row : rows) {
        bytes.push_back(static_cast<char>(row.op));
        PutValue(bytes, row.a);
        PutValue(bytes, row.b);
        PutValue(bytes, row.result);
    }
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A failed open also surfaces here, because the stream stays in its failed state through write
    // and flush.
    if (!file.flush())
        throw std::runtime_error("cannot write " + path);
}

std::vector<VectorRow> ReadVectorFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        throw std::runtime_error("cannot read " + path);
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // A file shorter than the signature already fails the comparison, so the subtraction cannot
    // wrap below zero. The signature alone passes as an empty table.
    if (bytes.compare(0, sizeof Magic, std::string(Magic, sizeof Magic)) != 0
        || (bytes.size() - sizeof Magic) % RowBytes != 0)
        throw std::runtime_error(path + " is not a table of extended test vectors");
    std::vector<VectorRow> rows;
    for (std::size_t pos = sizeof Magic; pos < bytes.size();) {
        VectorRow row{};
        const auto op = static_cast<unsigned char>(bytes[pos++]);
        if (op >= OperationCount)
            throw std::runtime_error(path + " names an unknown operation");
        row.op = static_cast<Operation>(op);
        row.a = GetValue(bytes, pos);
        row.b = GetValue(bytes, pos);
        row.result = GetValue(bytes, pos);
        rows.push_back(row);
    }
    return rows;
}

} // namespace vlnoska::test
