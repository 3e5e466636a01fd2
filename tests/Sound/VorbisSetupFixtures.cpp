#include "Sound/SoundFixtures.h"

#include <ogg/ogg.h>

#include <algorithm>
#include <bit>
#include <cmath>

namespace
{
using namespace std::string_literals;

constexpr std::uint64_t kCodebookSync = 0x564342;
constexpr unsigned kLatticeLookup = 1;

/// Packs fields as Vorbis does: each from its least significant bit up, from the low bits of each byte.
class CBitWriter
{
public:
    CBitWriter& Write(std::uint64_t value, unsigned bits)
    {
        for (unsigned bit = 0; bit < bits; ++bit, ++m_bits)
        {
            if (m_bits % 8 == 0)
            {
                m_bytes += '\0';
            }
            m_bytes.back() = static_cast<char>(m_bytes.back() | (value >> bit & 1U) << (m_bits % 8));
        }
        return *this;
    }

    const Bytes& GetBytes() const { return m_bytes; }

private:
    Bytes m_bytes;
    unsigned long long m_bits = 0;
};

unsigned CountBits(std::uint64_t value)
{
    return static_cast<unsigned>(std::bit_width(value));
}

/// The most values r for which r^dimensions stays within the entries.
std::uint64_t LatticeValues(const SCodebook& book)
{
    if (book.dimensions == 0)
    {
        return 0;
    }
    std::uint64_t root = 1;
    while (std::pow(static_cast<double>(root + 1), static_cast<double>(book.dimensions)) <=
           static_cast<double>(book.entries))
    {
        ++root;
    }
    return root;
}

/// A whole prefix code of the entries, its lengths in order: those that don't fill 2^k entries take a bit more.
void WriteCodebook(CBitWriter& bits, const SCodebook& book)
{
    const unsigned shortest = CountBits(book.entries) - 1;
    const std::uint64_t longer = 2 * (book.entries - (std::uint64_t{1} << shortest));
    bits.Write(kCodebookSync, 24).Write(book.dimensions, 16).Write(book.entries, 24);
    // Ordered lengths, in runs: the first length less one, then each run's count.
    bits.Write(1, 1).Write(std::max(shortest, 1U) - 1, 5);
    const std::uint64_t runs[] = {book.entries - longer, longer};
    for (std::uint64_t written = 0; const std::uint64_t run : runs)
    {
        if (written < book.entries)
        {
            bits.Write(run, CountBits(book.entries - written));
            written += run;
        }
    }
    if (!book.lookup)
    {
        bits.Write(0, 4);
        return;
    }
    // A lattice of values of one bit, all zero, as are the least value and the step.
    bits.Write(kLatticeLookup, 4).Write(0, 32).Write(0, 32).Write(0, 4).Write(0, 1);
    for (std::uint64_t value = 0; value < LatticeValues(book); ++value)
    {
        bits.Write(0, 1);
    }
}

/// After the codebooks: one floor of the second type without partitions, one residue whose classes use the first
/// codebook, one mapping of them, and one mode of short blocks.
void WriteRest(CBitWriter& bits)
{
    bits.Write(0, 6).Write(0, 16);
    bits.Write(0, 6).Write(1, 16).Write(0, 5).Write(0, 2).Write(8, 4);
    bits.Write(0, 6).Write(0, 16).Write(0, 24).Write(0, 24).Write(0, 24).Write(0, 6).Write(0, 8).Write(0, 3).Write(0,
                                                                                                                   1);
    bits.Write(0, 6).Write(0, 16).Write(0, 1).Write(0, 1).Write(0, 2).Write(0, 8).Write(0, 8).Write(0, 8);
    bits.Write(0, 6).Write(0, 1).Write(0, 16).Write(0, 16).Write(0, 8);
    bits.Write(1, 1);
}
/// libogg's state for one stream, and the pages that it has made.
class COggStream
{
public:
    explicit COggStream(int serial) { ogg_stream_init(&m_stream, serial); }
    ~COggStream() { ogg_stream_clear(&m_stream); }
    COggStream(const COggStream&) = delete;
    COggStream& operator=(const COggStream&) = delete;

    /// A packet that ends at this frame, on the pages flushed after it or after those that follow.
    void Put(const Bytes& bytes, ogg_int64_t granule, bool last = false)
    {
        ogg_packet packet{};
        packet.packet = reinterpret_cast<unsigned char*>(const_cast<char*>(bytes.data()));
        packet.bytes = static_cast<long>(bytes.size());
        packet.b_o_s = m_packets == 0 ? 1 : 0;
        packet.e_o_s = last ? 1 : 0;
        packet.granulepos = granule;
        packet.packetno = m_packets++;
        ogg_stream_packetin(&m_stream, &packet);
    }

    /// Everything put since the last flush, on pages of their own.
    Bytes& Flush()
    {
        for (ogg_page page; ogg_stream_flush(&m_stream, &page) != 0;)
        {
            m_bytes.append(reinterpret_cast<const char*>(page.header), static_cast<std::size_t>(page.header_len));
            m_bytes.append(reinterpret_cast<const char*>(page.body), static_cast<std::size_t>(page.body_len));
        }
        return m_bytes;
    }

private:
    ogg_stream_state m_stream{};
    ogg_int64_t m_packets = 0;
    Bytes m_bytes;
};
} // namespace

Bytes VorbisSetup(const std::vector<SCodebook>& books)
{
    CBitWriter bits;
    bits.Write(books.size() - 1, 8);
    for (const SCodebook& book : books)
    {
        WriteCodebook(bits, book);
    }
    WriteRest(bits);
    return "\x05vorbis" + bits.GetBytes();
}

Bytes HandMadeVorbis(const std::vector<SCodebook>& books, int packets, int serial)
{
    // Mono at 8 kHz, of short blocks of 256 frames and long ones of 2048.
    constexpr ogg_int64_t kFramesInPacket = 128;
    COggStream stream(serial);
    stream.Put("\x01vorbis" + Le(0, 4) + Le(1, 1) + Le(8000, 4) + Bytes(12, '\0') + "\xB8\x01", 0);
    stream.Flush();
    stream.Put("\x03vorbis" + Le(0, 4) + Le(0, 4) + "\x01", 0);
    stream.Put(VorbisSetup(books), 0);
    stream.Flush();
    // Audio packets of the only mode, whose channel has no floor: each a short block of silence.
    for (int packet = 0; packet < packets; ++packet)
    {
        stream.Put("\0"s, packet * kFramesInPacket, packet + 1 == packets);
    }
    return stream.Flush();
}
