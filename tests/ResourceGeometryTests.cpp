/*
 * Checks every embedded control image against a table of expected width, height, frame count,
 * frame height and transparency, in two ways. One reads the PNG chunk list directly and checks
 * size, bit depth, interlace, colour type and frame stacking; the other decodes the image with
 * JUCE and looks at the first frame's alpha. A final test loads the font resource as an OpenType
 * CFF face and draws glyphs with it. Files are found under the resources folder of
 * VORSK2_SOURCE_DIR.
 */
#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <string>

// The controls copy frames out of the embedded images by fixed geometry, so every file must have
// exactly the size, frame layout and transparency the controls expect. The PNG header is read
// byte by byte, not through a decoder that would quietly convert whatever it finds.
namespace
{
    // Frames are stacked vertically, each frameHeight tall and the full width. transparent states
    // whether the first frame must contain any pixel that is not fully opaque.
    struct ImageCase
    {
        const char* file;
        int width;
        int height;
        int frames;
        int frameHeight;
        bool transparent;
    };

    void PrintTo (const ImageCase& c, std::ostream* os) { *os << c.file; }

    // Every row keeps height equal to frames times frameHeight, for example 130 x 381 = 49530 for
    // Slider.png. The background is the only single-frame, opaque entry.
    const ImageCase imageCases[] = {
        { "Vorsk II_BG.png", 1200, 464, 1, 464, false },
        { "Meter_Left.png", 592, 1500, 15, 100, true },
        { "Meter_Right.png", 592, 1500, 15, 100, true },
        { "btn_save.png", 28, 56, 2, 28, true },
        { "btn_delete.png", 28, 56, 2, 28, true },
        { "btn_left.png", 28, 56, 2, 28, true },
        { "btn_right.png", 28, 56, 2, 28, true },
        { "H1_H2.png", 170, 204, 2, 102, true },
        { "Power_on_off.png", 170, 204, 2, 102, true },
        { "Logo_on_off.png", 181, 362, 2, 181, true },
        { "Vorsk_on_off.png", 437, 230, 2, 115, true },
        { "Slider.png", 152, 49530, 130, 381, true },
        { "Tiny_knob.png", 153, 19737, 129, 153, true },
        { "Sides_knob_pink.png", 292, 37668, 129, 292, true },
        { "Sides_knob.png", 292, 37668, 129, 292, true },
        { "Vorsk_knob_1.png", 453, 58437, 129, 453, true },
        { "Vorsk_knob_2.png", 453, 58437, 129, 453, true },
    };

    juce::File resourceFile (const juce::String& name)
    {
        // VORSK2_SOURCE_DIR is a build-time path, so the tests read the files in the source tree
        // rather than copies.
        return juce::File (VORSK2_SOURCE_DIR).getChildFile ("resources").getChildFile (name);
    }

    uint32_t bigEndian32 (const uint8_t* p)
    {
        // PNG stores integers most significant byte first; for example, the bytes 00 00 04 B0 read
        // as 1200.
        return ((uint32_t) p[0] << 24) | ((uint32_t) p[1] << 16) | ((uint32_t) p[2] << 8) | (uint32_t) p[3];
    }

    struct PngHeader
    {
        // valid becomes true only on reaching IEND with IHDR and IDAT seen. colourType and
        // interlace start at -1 so that an unread header cannot pass as type 0 or no interlace.
        bool valid = false;
        uint32_t width = 0, height = 0;
        int bitDepth = 0, colourType = -1, interlace = -1;
        // This is a set, so each chunk type counts at most once: several IDAT chunks still count
        // as one, and the checks below test presence only.
        std::set<std::string> chunks;
    };

    // Walks the chunk list to IEND, checking that every chunk lies inside the file.
    PngHeader readPngHeader (const juce::MemoryBlock& data)
    {
        static const uint8_t signature[] = { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n' };
        PngHeader h;
        const auto* bytes = static_cast<const uint8_t*> (data.getData());
        const size_t size = data.getSize();

        // A file that is too short or has the wrong signature returns an invalid header.
        if (size < 8 || std::memcmp (bytes, signature, 8) != 0)
            return h;

        size_t pos = 8;

        // Each chunk is a 4-byte length, a 4-byte type, the body and a 4-byte CRC, which is 12
        // bytes plus the body. The CRC is not checked.
        while (pos + 12 <= size)
        {
            const uint32_t length = bigEndian32 (bytes + pos);
            const std::string type (reinterpret_cast<const char*> (bytes + pos + 4), 4);

            // A chunk that claims to run past the end of the file makes the header invalid.
            if (pos + 12 + (size_t) length > size)
                return h;

            const uint8_t* body = bytes + pos + 8;

            // Only a 13-byte IHDR that comes first is read. Its body holds width, height, bit
            // depth, colour type, compression, filter and interlace, in that order.
            if (type == "IHDR" && length == 13 && h.chunks.empty())
            {
                h.width = bigEndian32 (body);
                h.height = bigEndian32 (body + 4);
                h.bitDepth = body[8];
                h.colourType = body[9];
                h.interlace = body[12];
            }

            h.chunks.insert (type);
            pos += 12 + (size_t) length;

            // Bytes after IEND are ignored. A file with no IEND leaves valid false.
            if (type == "IEND")
            {
                h.valid = h.chunks.count ("IHDR") == 1 && h.chunks.count ("IDAT") == 1;  // both present
                break;
            }
        }

        return h;
    }

    class ResourceImageTest : public ::testing::TestWithParam<ImageCase> {};
}

TEST_P (ResourceImageTest, HeaderMatchesTheTable)
{
    const auto& c = GetParam();
    juce::MemoryBlock data;
    ASSERT_TRUE (resourceFile (c.file).loadFileAsData (data)) << "missing resources/" << c.file;

    const auto h = readPngHeader (data);
    ASSERT_TRUE (h.valid) << "not a complete PNG";
    EXPECT_EQ (h.width, (uint32_t) c.width);
    EXPECT_EQ (h.height, (uint32_t) c.height);
    // 8 bits per sample is required.
    EXPECT_EQ (h.bitDepth, 8);
    // Interlace method 0 means the image is not interlaced.
    EXPECT_EQ (h.interlace, 0);

    // Frames are stacked without gaps over the full width: any other height would shift every
    // frame after the first.
    EXPECT_EQ (h.height, (uint32_t) (c.frameHeight * c.frames));

    // In PNG, colour types 4 and 6 carry alpha, 2 is truecolour, 3 is palette, and tRNS adds
    // transparency to types without alpha.
    const bool alphaChannel = h.colourType == 4 || h.colourType == 6;
    const bool transparencyChunk = h.chunks.count ("tRNS") == 1;

    if (h.colourType == 3)
    {
        EXPECT_EQ (h.chunks.count ("PLTE"), 1u) << "palette image without a palette";
    }

    if (c.transparent)
    {
        EXPECT_TRUE (alphaChannel || transparencyChunk) << "colour type " << h.colourType << " carries no transparency";
    }
    else
    {
        // The background must be RGB or palette with no tRNS chunk, so nothing behind it can show
        // through.
        EXPECT_TRUE (! alphaChannel && ! transparencyChunk && (h.colourType == 2 || h.colourType == 3))
            << "the background must be opaque colour, got colour type " << h.colourType;
    }
}

TEST_P (ResourceImageTest, DecodesWithTheDeclaredTransparency)
{
    const auto& c = GetParam();
    const auto image = juce::ImageFileFormat::loadFrom (resourceFile (c.file));
    ASSERT_TRUE (image.isValid());
    EXPECT_EQ (image.getWidth(), c.width);
    EXPECT_EQ (image.getHeight(), c.height);

    // Each frame is drawn over the panel, so its first frame must actually let the panel through;
    // the panel itself must cover everything.
    bool seesThrough = false;
    // Only the rows of the first frame are read.
    const juce::Image::BitmapData pixels (image, 0, 0, c.width, c.frameHeight);

    // Both loops stop at the first pixel whose alpha is below 255.
    for (int y = 0; y < c.frameHeight && ! seesThrough; ++y)
        for (int x = 0; x < c.width && ! seesThrough; ++x)
            seesThrough = pixels.getPixelColour (x, y).getAlpha() < 255;

    EXPECT_EQ (seesThrough, c.transparent);
}

INSTANTIATE_TEST_SUITE_P (EmbeddedImages, ResourceImageTest, ::testing::ValuesIn (imageCases),
                          [] (const ::testing::TestParamInfo<ImageCase>& param)
                          {
                              // Drops the extension and keeps only letters and digits, so "Vorsk
                              // II_BG.png" names its instance "VorskIIBG".
                              return juce::String (param.param.file).upToLastOccurrenceOf (".", false, false)
                                  .retainCharacters ("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789")
                                  .toStdString();
                          });

// An OpenType file whose first four bytes are "OTTO" holds CFF outlines. The face is then built
// from memory, and a line of text must produce a path wider than 20 units at height 20.
TEST (ResourceTypeface, IsAnOpenTypeFontWithCffOutlinesThatJuceCanLoad)
{
    juce::MemoryBlock data;
    ASSERT_TRUE (resourceFile ("Techovier Bold.otf").loadFileAsData (data));
    // The size is checked before the four-byte tag is read.
    ASSERT_GE (data.getSize(), 4u);
    EXPECT_EQ (std::string (static_cast<const char*> (data.getData()), 4), "OTTO");

    const auto typeface = juce::Typeface::createSystemTypefaceFor (data.getData(), data.getSize());
    ASSERT_NE (typeface, nullptr);

    juce::Path outline;
    juce::GlyphArrangement glyphs;
    glyphs.addLineOfText (juce::Font (typeface).withHeight (20.0f), "VORSK2", 0.0f, 0.0f);
    glyphs.createPath (outline);
    EXPECT_GT (outline.getBounds().getWidth(), 20.0f) << "the typeface draws no glyphs";
}
