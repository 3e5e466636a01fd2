#include "Sound/SoundDecoders.h"

#include <algorithm>
#include <bit>
#include <string>

namespace
{
/// What every codebook starts with.
constexpr std::uint32_t kCodebookSync = 0x564342;
/// The setup header's packet type and the codec's name in front of its codebooks.
constexpr std::string_view kSetupStart = "\x05vorbis";

constexpr std::uint32_t kLookupLattice = 1;
constexpr std::uint32_t kLookupListed = 2;

/// Of a codeword, in bits.
constexpr unsigned kMaxLength = 32;

// libvorbis takes time and memory linear in a codebook's entries and values (its dimensions times its entries), and
// stack of 12 bytes for each entry. libvorbisenc writes at most 6,561 entries and 52,488 values in a codebook, and
// 19,413 entries of 87,952 values in a setup header, at any rate, channels and quality; these allow ten times as much.
constexpr std::uint64_t kMaxCodebookEntries = std::uint64_t{1} << 16;
constexpr std::uint64_t kMaxCodebookValues = std::uint64_t{1} << 19;
constexpr SCodebookCost kMaxSetupCost{std::uint64_t{1} << 18, std::uint64_t{1} << 20};
/// libvorbisfile sets each link of a chain up anew: 32 links of the most that one may cost, or about 1,600 links of
/// 44.1 kHz stereo.
constexpr SCodebookCost kMaxChainCost{std::uint64_t{1} << 23, std::uint64_t{1} << 25};

/// Reads a packet's fields as Vorbis packs them: from the least significant bit of each byte up.
class CBitReader
{
public:
    explicit CBitReader(std::string_view bytes) : m_bytes(bytes) {}

    /// Up to 32 bits. Past the end it reads zeros and marks the packet as cut short.
    std::uint32_t Read(unsigned bits)
    {
        std::uint64_t value = 0;
        for (unsigned bit = 0; bit < bits; ++bit, ++m_position)
        {
            const std::size_t byte = m_position / 8;
            m_cut = m_cut || byte >= m_bytes.size();
            const unsigned set = m_cut ? 0U : static_cast<std::uint8_t>(m_bytes[byte]) >> (m_position % 8) & 1U;
            value |= std::uint64_t{set} << bit;
        }
        return static_cast<std::uint32_t>(value);
    }

    /// Passes over count fields of `bits` bits each, without the time of reading them.
    void Skip(std::uint64_t count, unsigned bits)
    {
        const std::uint64_t left =
            8 * std::uint64_t{m_bytes.size()} - std::min<std::uint64_t>(m_position, 8 * m_bytes.size());
        m_cut = m_cut || (bits != 0 && count > left / bits);
        m_position = m_cut ? 8 * m_bytes.size() : m_position + count * bits;
    }

    bool IsCut() const { return m_cut; }

private:
    std::string_view m_bytes;
    std::uint64_t m_position = 0;
    bool m_cut = false;
};

/// The bits of the highest bit set: 0 for 0.
unsigned CountBits(std::uint64_t value)
{
    return static_cast<unsigned>(std::bit_width(value));
}

/// The most values r of a lattice lookup for which r^dimensions stays within its entries. Dimensions at least 1.
std::uint64_t LatticeValues(std::uint64_t entries, std::uint64_t dimensions)
{
    const auto reaches = [&](std::uint64_t root) {
        std::uint64_t power = 1;
        for (std::uint64_t i = 0; i < dimensions && power <= entries; ++i)
        {
            power *= root;
        }
        return power <= entries;
    };
    std::uint64_t root = 0;
    while (reaches(root + 1))
    {
        ++root;
    }
    return root;
}

/// A codebook's lengths: one for each entry, sparse ones with a flag, or in runs of one length after another.
void SkipLengths(CBitReader& bits, std::uint64_t entries)
{
    if (bits.Read(1) != 0)
    {
        // libvorbis refuses lengths past 32 bits, so at most 32 runs.
        for (unsigned length = bits.Read(5) + 1; entries > 0 && length <= kMaxLength && !bits.IsCut(); ++length)
        {
            entries -= std::min<std::uint64_t>(entries, bits.Read(CountBits(entries)));
        }
        return;
    }
    if (bits.Read(1) == 0)
    {
        bits.Skip(entries, 5);
        return;
    }
    for (std::uint64_t entry = 0; entry < entries && !bits.IsCut(); ++entry)
    {
        if (bits.Read(1) != 0)
        {
            bits.Read(5);
        }
    }
}

/// A lookup of none, a lattice or a list of values. False when it is of no known type.
bool SkipLookup(CBitReader& bits, std::uint64_t dimensions, std::uint64_t entries)
{
    const std::uint32_t lookup = bits.Read(4);
    if (lookup == kLookupLattice || lookup == kLookupListed)
    {
        // The least value and the step between values, as floats of 32 bits.
        bits.Skip(2, 32);
        const unsigned valueBits = bits.Read(4) + 1;
        bits.Read(1);
        bits.Skip(lookup == kLookupLattice ? LatticeValues(entries, dimensions) : dimensions * entries, valueBits);
    }
    return lookup <= kLookupListed;
}

std::string FindBookProblem(std::uint64_t dimensions, std::uint64_t entries)
{
    // libvorbis sets up the lattice of such a codebook for ever, and no encoder writes one.
    if (dimensions == 0)
    {
        return "a codebook of it has no dimensions";
    }
    if (entries > kMaxCodebookEntries)
    {
        return "a codebook of it has " + std::to_string(entries) + " entries, and at most " +
               std::to_string(kMaxCodebookEntries) + " are read";
    }
    if (dimensions * entries > kMaxCodebookValues)
    {
        return "a codebook of it has " + std::to_string(dimensions) + " dimensions of " + std::to_string(entries) +
               " entries, and at most " + std::to_string(kMaxCodebookValues) + " values in all are read";
    }
    return {};
}

/// Why the cost is more than the bounds allow, as a setup header's or a chain's.
std::string FindCostProblem(const SCodebookCost& cost, const SCodebookCost& bound, const char* whose)
{
    if (cost.entries <= bound.entries && cost.values <= bound.values)
    {
        return {};
    }
    return std::string(whose) + " have " + std::to_string(cost.entries) + " entries of " + std::to_string(cost.values) +
           " values in all, and at most " + std::to_string(bound.entries) + " entries of " +
           std::to_string(bound.values) + " values are read";
}
} // namespace

std::string CheckVorbisSetup(std::string_view packet, SCodebookCost& chain)
{
    if (!packet.starts_with(kSetupStart))
    {
        // libvorbis refuses it without reading further.
        return {};
    }
    CBitReader bits(packet.substr(kSetupStart.size()));
    SCodebookCost header;
    for (std::uint32_t book = 0, books = bits.Read(8) + 1; book < books; ++book)
    {
        if (bits.Read(24) != kCodebookSync)
        {
            return "a codebook of its Vorbis setup header is damaged";
        }
        const std::uint64_t dimensions = bits.Read(16);
        const std::uint64_t entries = bits.Read(24);
        if (std::string problem = FindBookProblem(dimensions, entries); !problem.empty())
        {
            return problem;
        }
        SkipLengths(bits, entries);
        if (!SkipLookup(bits, dimensions, entries))
        {
            return "a codebook of its Vorbis setup header is damaged";
        }
        header.entries += entries;
        header.values += dimensions * entries;
        if (bits.IsCut())
        {
            return "its Vorbis setup header ends inside its codebooks";
        }
    }
    if (std::string problem = FindCostProblem(header, kMaxSetupCost, "the codebooks of its Vorbis setup header");
        !problem.empty())
    {
        return problem;
    }
    chain.entries += header.entries;
    chain.values += header.values;
    return FindCostProblem(chain, kMaxChainCost, "the codebooks of its links");
}
