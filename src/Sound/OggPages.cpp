#include "Sound/SoundDecoders.h"

#include <ogg/ogg.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>

namespace
{
/// Streams that a link of a chain may start together. libvorbisfile compares each first page of the first link with
/// all those before it, so that their number must be small for its time to be linear.
constexpr std::size_t kMaxStreamsAtOnce = 16;

/// libogg gathers a packet in memory whole, however many pages it spans. A comment header may hold a picture.
constexpr long kMaxPacketBytes = 16L << 20;

/// Handed to libogg at a time. A page takes at most 65,307 bytes, so libogg holds little more than this.
constexpr long kPieceBytes = 1L << 16;

/// A packet ends with the first lacing value below this one.
constexpr long kFullSegment = 255;

/// The page header's offset of its lacing values.
constexpr long kLacingOffset = 27;

struct SCodec
{
    std::string_view start;
    const char* name;
};

/// What the first packet of a stream starts with.
constexpr std::string_view kVorbisStart = "\x01vorbis";
constexpr std::array kOtherCodecs = {
    SCodec{"OpusHead", "Opus"},
    SCodec{"\177FLAC", "FLAC"},
    SCodec{"Speex   ", "Speex"},
    SCodec{"\x80theora", "Theora"},
};

std::string_view Body(const ogg_page& page)
{
    return {reinterpret_cast<const char*>(page.body), static_cast<std::size_t>(page.body_len)};
}

/// The length so far of the packet that a stream of the current link is in.
struct SOpenPacket
{
    int serial = 0;
    long bytes = 0;
};

/// A stream's pages gathered into its packets.
struct SStream
{
    explicit SStream(int serial) { ogg_stream_init(&state, serial); }
    ~SStream() { ogg_stream_clear(&state); }
    SStream(const SStream&) = delete;
    SStream& operator=(const SStream&) = delete;

    ogg_stream_state state;
    int packets = 0;
};

/// Checks the setup header of the stream that libvorbisfile decodes in each link: the first that the link starts with
/// a Vorbis identification header. The setup header is its third packet.
class CSetupWalk
{
public:
    std::string Visit(ogg_page& page, bool startsLink)
    {
        if (startsLink)
        {
            m_stream.reset();
            m_checked = false;
        }
        if (!m_stream && !m_checked && ogg_page_bos(&page) != 0 && Body(page).starts_with(kVorbisStart))
        {
            m_stream.emplace(ogg_page_serialno(&page));
        }
        if (!m_stream || ogg_page_serialno(&page) != m_stream->state.serialno)
        {
            return {};
        }
        ogg_stream_pagein(&m_stream->state, &page);
        // A gap in the headers is no packet: libvorbisfile refuses it, or takes the packet after it.
        for (ogg_packet packet; int found = ogg_stream_packetout(&m_stream->state, &packet);)
        {
            if (found < 0)
            {
                continue;
            }
            if (++m_stream->packets == kSetupPacket)
            {
                std::string problem = CheckVorbisSetup(std::string_view(reinterpret_cast<const char*>(packet.packet),
                                                                        static_cast<std::size_t>(packet.bytes)),
                                                       m_cost);
                m_stream.reset();
                m_checked = true;
                return problem;
            }
        }
        return {};
    }

private:
    static constexpr int kSetupPacket = 3;

    std::optional<SStream> m_stream;
    bool m_checked = false;
    SCodebookCost m_cost;
};

class CPageWalk
{
public:
    explicit CPageWalk(SOggPages& pages) : m_pages(pages) {}

    /// Why the page can't be read in linear time and bounded memory; empty when it can.
    std::string Visit(ogg_page& page)
    {
        const bool startsStream = ogg_page_bos(&page) != 0;
        const bool startsLink = startsStream && !m_lastStartedStream;
        if (startsStream)
        {
            if (startsLink)
            {
                m_inFirstLink = m_streams.empty();
                m_streams.clear();
            }
            if (m_streams.size() == kMaxStreamsAtOnce)
            {
                return "a link of it starts more than 16 streams at once";
            }
            m_streams.push_back({ogg_page_serialno(&page)});
            NoteCodec(page);
        }
        m_lastStartedStream = startsStream;
        const auto stream = std::ranges::find(m_streams, ogg_page_serialno(&page), &SOpenPacket::serial);
        // Libvorbisfile passes over the pages of a stream that its link did not start.
        if (stream == m_streams.end())
        {
            return {};
        }
        std::string problem = Gather(page, *stream);
        return problem.empty() ? m_setups.Visit(page, startsLink) : problem;
    }

private:
    static std::string Gather(const ogg_page& page, SOpenPacket& packet)
    {
        if (ogg_page_continued(&page) == 0)
        {
            packet.bytes = 0;
        }
        for (long segment = 0; segment < page.header[kLacingOffset - 1]; ++segment)
        {
            const long lacing = page.header[kLacingOffset + segment];
            packet.bytes += lacing;
            if (packet.bytes > kMaxPacketBytes)
            {
                return "a packet of it is larger than 16 MiB";
            }
            packet.bytes = lacing < kFullSegment ? 0 : packet.bytes;
        }
        return {};
    }

    /// A first link without a Vorbis stream names the first stream of a known other codec.
    void NoteCodec(const ogg_page& page)
    {
        if (!m_inFirstLink)
        {
            return;
        }
        const std::string_view body = Body(page);
        m_firstLinkHasVorbis = m_firstLinkHasVorbis || body.starts_with(kVorbisStart);
        const auto* other =
            std::ranges::find_if(kOtherCodecs, [&](const SCodec& codec) { return body.starts_with(codec.start); });
        if (!m_firstOther && other != kOtherCodecs.end())
        {
            m_firstOther = other->name;
        }
        m_pages.otherCodec = m_firstLinkHasVorbis ? nullptr : m_firstOther;
    }

    SOggPages& m_pages;
    CSetupWalk m_setups;
    std::vector<SOpenPacket> m_streams;
    bool m_lastStartedStream = false;
    bool m_inFirstLink = true;
    bool m_firstLinkHasVorbis = false;
    const char* m_firstOther = nullptr;
};

struct SSync
{
    SSync() { ogg_sync_init(&state); }
    ~SSync() { ogg_sync_clear(&state); }
    SSync(const SSync&) = delete;
    SSync& operator=(const SSync&) = delete;

    ogg_sync_state state;
};
} // namespace

SOggPages CheckOggPages(std::string_view bytes)
{
    SOggPages pages;
    CPageWalk walk(pages);
    SSync sync;
    std::size_t given = 0;
    std::size_t read = 0;
    ogg_page page;
    while (pages.problem.empty())
    {
        const long found = ogg_sync_pageseek(&sync.state, &page);
        if (found < 0)
        {
            // libogg would try each "OggS" that follows as a page: in a file that holds many, that takes as long as
            // checking a page of 64 KiB for each of them.
            pages.problem = "it holds bytes that are no Ogg page, at byte " + std::to_string(read);
        }
        else if (found > 0)
        {
            read += static_cast<std::size_t>(found);
            pages.problem = walk.Visit(page);
        }
        else if (given < bytes.size())
        {
            const long piece = std::min<long>(kPieceBytes, static_cast<long>(bytes.size() - given));
            char* buffer = ogg_sync_buffer(&sync.state, piece);
            if (!buffer)
            {
                pages.problem = "there is no memory to read it";
                break;
            }
            std::memcpy(buffer, bytes.data() + given, static_cast<std::size_t>(piece));
            ogg_sync_wrote(&sync.state, piece);
            given += static_cast<std::size_t>(piece);
        }
        else
        {
            break;
        }
    }
    if (pages.problem.empty() && read < bytes.size())
    {
        pages.problem = "it ends in bytes that are no whole Ogg page";
    }
    return pages;
}
