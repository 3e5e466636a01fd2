/*
 * Makes Ogg Vorbis data in memory for the sound tests, along with single raw pages and altered
 * ones. CVorbisEncoder writes the header pages when constructed, then turns samples into blocks,
 * packets and pages that collect in one byte string. EncodeVorbis feeds it a tone and ends the
 * stream, while RepeatedSilentVorbis repeats one packet to make a long stream cheaply. OggPage and
 * WithLastGranule work on pages directly, without the encoder.
 */
#include "Sound/SoundFixtures.h"

#include <gtest/gtest.h>

#include <vorbis/vorbisenc.h>

#include <cmath>
#include <numbers>

namespace
{
constexpr float kQuality = 0.6f;
constexpr long kFramesAtOnce = 1024;

// A page's pointers lead into the stream's own buffers, which later calls on the stream reuse, so
// the bytes are copied at once.
void Append(Bytes& bytes, const ogg_page& page)
{
    bytes.append(reinterpret_cast<const char*>(page.header), static_cast<std::size_t>(page.header_len));
    bytes.append(reinterpret_cast<const char*>(page.body), static_cast<std::size_t>(page.body_len));
}

/// libvorbisenc's state for one stream, and the pages that it has made.
class CVorbisEncoder
{
public:
    /// The tone sounds on the channels of the mask, and silence on the others.
    CVorbisEncoder(int channels, long rate, int serial, unsigned sounding = ~0U)
        : m_channels(channels), m_sounding(sounding)
    {
        // Each step builds on the last: the settings shape the analysis state, and the block is
        // tied to that state.
        vorbis_info_init(&m_info);
        EXPECT_EQ(vorbis_encode_init_vbr(&m_info, channels, rate, kQuality), 0);
        vorbis_comment_init(&m_comment);
        vorbis_analysis_init(&m_dsp, &m_info);
        vorbis_block_init(&m_dsp, &m_block);
        ogg_stream_init(&m_stream, serial);
        // Vorbis needs its three headers, in this order, before any audio.
        ogg_packet headers[3];
        vorbis_analysis_headerout(&m_dsp, &m_comment, &headers[0], &headers[1], &headers[2]);
        for (ogg_packet& header : headers)
        {
            ogg_stream_packetin(&m_stream, &header);
        }
        // Audio starts on a page of its own.
        for (ogg_page page; ogg_stream_flush(&m_stream, &page) != 0;)
        {
            Append(m_bytes, page);
        }
    }

    ~CVorbisEncoder()
    {
        // The reverse of the setup. The info goes last because the analysis state points to it.
        ogg_stream_clear(&m_stream);
        vorbis_block_clear(&m_block);
        vorbis_dsp_clear(&m_dsp);
        vorbis_comment_clear(&m_comment);
        vorbis_info_clear(&m_info);
    }

    // libvorbis's structures hold pointers to one another, so a copy would point into the original
    // and free its memory twice.
    CVorbisEncoder(const CVorbisEncoder&) = delete;
    CVorbisEncoder& operator=(const CVorbisEncoder&) = delete;

    /// The tone from this frame on; no frames end the stream.
    void Encode(long first, long frames)
    {
        if (frames > 0)
        {
            float** channels = vorbis_analysis_buffer(&m_dsp, static_cast<int>(frames));
            for (int channel = 0; channel < m_channels; ++channel)
            {
                for (long frame = 0; frame < frames; ++frame)
                {
                    // Bit n of the mask stands for channel n: a mask of 2 silences channel 0 and
                    // sounds channel 1. The division brings 16-bit samples into libvorbis's range
                    // of -1 to 1.
                    channels[channel][frame] =
                        (m_sounding >> channel & 1U) != 0 ? ToneSample(first + frame, channel) / 32768.0f : 0.0f;
                }
            }
        }
        // A count of 0 tells libvorbis that the input has ended, so the rest of the audio comes
        // out below.
        vorbis_analysis_wrote(&m_dsp, static_cast<int>(frames));
        // Blocks overlap and need audio ahead of them, so a call may yield none and leave its
        // frames for a later one.
        while (vorbis_analysis_blockout(&m_dsp, &m_block) == 1)
        {
            vorbis_analysis(&m_block, nullptr);
            vorbis_bitrate_addblock(&m_block);
            for (ogg_packet packet; vorbis_bitrate_flushpacket(&m_dsp, &packet) != 0;)
            {
                // Kept for Repeat. The packet's memory is the encoder's and doesn't outlast the
                // next block, hence the copy.
                m_last.assign(reinterpret_cast<const char*>(packet.packet), static_cast<std::size_t>(packet.bytes));
                m_granule = packet.granulepos;
                PutPacket(packet);
            }
        }
        // Before the end, a part-filled page waits for more packets; flushing each time would make
        // many small pages.
        for (ogg_page page; frames == 0 && ogg_stream_flush(&m_stream, &page) != 0;)
        {
            Append(m_bytes, page);
        }
    }

    /// The last audio packet again, `count` times, each as though it followed the one before, and then the pages
    /// flushed without an end of the stream. Between two long blocks a packet gives half a long block of frames.
    void Repeat(long count)
    {
        ogg_packet packet{};
        packet.packet = reinterpret_cast<unsigned char*>(m_last.data());
        packet.bytes = static_cast<long>(m_last.size());
        for (long i = 0; i < count; ++i)
        {
            // The granule position counts frames from the start of the stream, so it must grow by
            // what each packet adds: 1024 for a long block of 2048.
            m_granule += vorbis_info_blocksize(&m_info, 1) / 2;
            packet.granulepos = m_granule;
            PutPacket(packet);
        }
        for (ogg_page page; ogg_stream_flush(&m_stream, &page) != 0;)
        {
            Append(m_bytes, page);
        }
    }

    const Bytes& GetBytes() const { return m_bytes; }

private:
    void PutPacket(ogg_packet& packet)
    {
        // libogg copies the packet's bytes, which lets Repeat pass the same buffer each time.
        ogg_stream_packetin(&m_stream, &packet);
        for (ogg_page page; ogg_stream_pageout(&m_stream, &page) != 0;)
        {
            Append(m_bytes, page);
        }
    }

    int m_channels;
    unsigned m_sounding;
    Bytes m_last;
    ogg_int64_t m_granule = 0;
    vorbis_info m_info{};
    vorbis_comment m_comment{};
    vorbis_dsp_state m_dsp{};
    vorbis_block m_block{};
    ogg_stream_state m_stream{};
    Bytes m_bytes;
};
} // namespace

// A sine with a period of 64 frames on channel 0, 32 on channel 1 and so on, so channels can be
// told apart. Channel 0 is 0 at frame 0 and peaks at 16000 at frame 16. It depends on the frame
// number alone, so the tone runs on smoothly from one chunk to the next.
std::int16_t ToneSample(long frame, int channel)
{
    constexpr double kStep = 2 * std::numbers::pi / 64;
    return static_cast<std::int16_t>(16000 * std::sin(static_cast<double>(frame) * kStep * (channel + 1)));
}

Bytes EncodeVorbis(int channels, long rate, long frames, int serial, unsigned sounding)
{
    CVorbisEncoder encoder(channels, rate, serial, sounding);
    for (long first = 0; first < frames; first += kFramesAtOnce)
    {
        // The last chunk may be short: 2500 frames go in as 1024, 1024 and 452. With none, the
        // loop is skipped and the stream is ended straight away.
        encoder.Encode(first, std::min(kFramesAtOnce, frames - first));
    }
    encoder.Encode(frames, 0);
    return encoder.GetBytes();
}

Bytes RepeatedSilentVorbis(int channels, long rate, long repeats)
{
    CVorbisEncoder encoder(channels, rate, 1, 0);
    // Real silence first, 8192 frames of it, so that the packet to be repeated comes from a
    // settled encoder. Encode is never called with 0, so the stream has no end mark.
    for (long first = 0; first < 8 * kFramesAtOnce; first += kFramesAtOnce)
    {
        encoder.Encode(first, kFramesAtOnce);
    }
    encoder.Repeat(repeats);
    return encoder.GetBytes();
}

Bytes OggPage(int serial, const Bytes& packet, bool first, bool last)
{
    ogg_stream_state stream;
    ogg_stream_init(&stream, serial);
    ogg_packet whole{};
    // The const_cast is for libogg's C interface; the packet is read and copied, not changed.
    whole.packet = reinterpret_cast<unsigned char*>(const_cast<char*>(packet.data()));
    whole.bytes = static_cast<long>(packet.size());
    whole.b_o_s = first ? 1 : 0;
    whole.e_o_s = last ? 1 : 0;
    ogg_stream_packetin(&stream, &whole);
    Bytes bytes;
    // One page is usual, but a packet too long for a page continues on further ones, so all are
    // collected.
    for (ogg_page page; ogg_stream_flush(&stream, &page) != 0;)
    {
        Append(bytes, page);
    }
    ogg_stream_clear(&stream);
    return bytes;
}

// Changes the position on the last page, which is where a reader finds a stream's length. The page
// is taken to run to the end of the data.
Bytes WithLastGranule(Bytes ogg, std::int64_t granule)
{
    const std::size_t start = ogg.rfind("OggS");
    Put(ogg, start + 6, static_cast<std::uint64_t>(granule), 8);
    ogg_page page{};
    page.header = reinterpret_cast<unsigned char*>(ogg.data() + start);
    // An Ogg header has 27 fixed bytes and then one for each segment, counted in byte 26: 4
    // segments make 31. The cast keeps a count above 127 from turning negative where char is
    // signed.
    page.header_len = 27 + static_cast<std::uint8_t>(ogg[start + 26]);
    page.body = page.header + page.header_len;
    page.body_len = static_cast<long>(ogg.size() - start) - page.header_len;
    // The checksum covers the header too, so without a new one readers would reject the changed
    // page.
    ogg_page_checksum_set(&page);
    return ogg;
}
