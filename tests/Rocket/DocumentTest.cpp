/*
 * Checks how documents are loaded, shown, hidden and closed, and what is logged when a file, a
 * font or some markup can't be used. Files and image sizes come from maps in the fixture, which a
 * test fills before it loads anything. A document that can't be loaded gives null and a font
 * false, whereas a fault in the styles or markup of a loaded document costs only the part
 * concerned. After each group of failing steps the log is compared, so an unexpected message has
 * to show up there.
 */
#include "RocketTest.h"

#include <algorithm>
#include <fstream>

using namespace Rocket::Core;
using DocumentTest = RocketTest;

TEST_F(DocumentTest, TheBodyIsTheDocumentAndHoldsTheTree)
{
    ElementDocument& document = Load("", "<DIV id='a' Count='3'>x &amp; y<p id='b'/></DIV><!-- no --><p id='c'/>");

    EXPECT_EQ(document.GetTagName(), "body");
    EXPECT_EQ(document.GetElementById("body"), &document);
    EXPECT_FALSE(document.GetElementById("none"));
    EXPECT_EQ(document.GetNumChildren(), 2);
    // Tag and attribute names are found in lower case, however the file spells them.
    EXPECT_EQ(Get("a").GetTagName(), "div");
    EXPECT_EQ(Get("a").GetAttribute("count", 0), 3);
    // The id "a" is no number, so the default comes back.
    EXPECT_EQ(Get("a").GetAttribute("id", 7), 7);
    EXPECT_EQ(dynamic_cast<ElementText&>(*Get("a").GetFirstChild()).GetText(), "x & y");
    EXPECT_EQ(Get("b").GetParentNode(), &Get("a"));
    ElementList paragraphs;
    document.GetElementsByTagName(paragraphs, "p");
    // The order is that of the markup: b, though nested in a, comes before c.
    EXPECT_THAT(paragraphs, testing::ElementsAre(&Get("b"), &Get("c")));
}

TEST_F(DocumentTest, PathsAreRelativeToTheFileThatNamesThem)
{
    // The three bytes in front are a UTF-8 byte order mark, which must not become part of the
    // first selector. The space after them also ends the last hex escape, which would otherwise
    // swallow the d of div.
    m_files["data/style/a.rcss"] = "\xEF\xBB\xBF div { height: 4px; width: 8px; background: url(art/back.png) }";
    // The keys are the resolved paths: the background is looked up beside the style sheet, the
    // icon beside the document. Backslashes in the document's path must lead to the same two
    // names.
    m_renderer.images = {{"data/style/art/back.png", {8, 4}}, {"data/ui/icon.png", {5, 6}}};
    for (const char* path : {"data/ui/a.rml", "data\\ui\\a.rml"})
    {
        m_files[path] = "<rml><head><link type='text/rcss' href='../style/a.rcss'/></head>"
                        "<body><div/><img style='display: block' src='icon.png'/></body></rml>";
        const auto document = Reference<ElementDocument>::Adopt(m_context->LoadDocument(path));
        ASSERT_TRUE(document) << path;
        document->Show();
        Frame();
        EXPECT_THAT(m_renderer.GetTexturedQuads(), testing::ElementsAre(Area{0, 0, 8, 4}, Area{0, 4, 5, 6}));
        document->Close();
    }
}

TEST_F(DocumentTest, OneThatIsMissingOrBrokenIsLoggedAndGivesNull)
{
    const auto withHead = [](const std::string& head) { return "<rml><head>" + head + "</head><body/></rml>"; };
    std::string nested;
    // Thousands of open elements must be refused with a message, not followed down until the stack
    // runs out.
    for (int i = 0; i < 10000; ++i)
    {
        nested += "<a>";
    }
    m_files["ui/open.rcss"] = "a { color: red";
    const std::pair<std::string, std::string> cases[] = {
        {"", "ui/a.rml: the file is missing or empty"},
        {"<rml>\n<body><div></body></rml>",
         "ui/a.rml: line 2: an end tag does not match the element that it closes (XMLElement name=div)"},
        {"<rml><body>" + nested, "its elements are nested too deeply"},
        {"<html><body/></html>", "there is no <rml> with a <body>"},
        {withHead("<link type='text/css' href='none.rcss'/>"), "ui/none.rcss: the file is missing"},
        {withHead("<link type='text/css' href=''/>"), "ui/a.rml: a <link> names no style sheet: its href is empty"},
        {withHead("<link type='text/css' href='open.rcss'/>"), "ui/open.rcss: the braces don't match"},
        {withHead("<style>/* a {}</style>"), "ui/a.rml: a comment is not closed"},
    };
    for (const auto& [rml, message] : cases)
    {
        // Each case reuses the path, so a load must read the file again and not answer from an
        // earlier one.
        m_files["ui/a.rml"] = rml;
        EXPECT_FALSE(m_context->LoadDocument("ui/a.rml")) << message;
        ExpectLog({message});
    }
    EXPECT_FALSE(m_context->LoadDocument("ui/none.rml"));
    ExpectLog({"ui/none.rml"});
    // None of the failed loads has left a document behind in the context.
    EXPECT_EQ(m_context->GetNumDocuments(), 0);
}

namespace
{
/// The font with a character map that is well formed but maps no character, as a damaged one may: FreeType reads the
/// face, and would draw every character as its box for a missing glyph.
std::string WithEmptyCharacterMap(std::string font)
{
    // Reads a big-endian number: the bytes 1 and 2 give 1 << 8 | 2 = 258. Without the cast, a byte
    // from 0x80 up could be negative and set all the higher bits.
    const auto read = [&font](std::size_t at, int bytes) {
        std::uint32_t value = 0;
        for (int i = 0; i < bytes; ++i)
        {
            value = value << 8 | static_cast<unsigned char>(font.at(at + i));
        }
        return value;
    };
    // The table, then one Unicode subtable of format 4 with only the closing segment.
    constexpr unsigned char kEmptyMap[] = {0, 0, 0, 1, 0, 3, 0, 1, 0,    0,    0, 12, 0,    4,    0, 24, 0, 0,
                                           0, 2, 0, 2, 0, 0, 0, 0, 0xFF, 0xFF, 0, 0,  0xFF, 0xFF, 0, 1,  0, 0};
    constexpr std::size_t kTableRecords = 12;
    constexpr std::size_t kRecordSize = 16;
    // An OpenType file starts with 12 bytes, the number of tables being at offset 4. Then comes a
    // record of 16 bytes for each table, with its tag first and its file offset at byte 8; the
    // second record is thus at 12 + 16 = 28.
    for (std::size_t table = 0; table < read(4, 2); ++table)
    {
        const std::size_t record = kTableRecords + table * kRecordSize;
        if (font.compare(record, 4, "cmap") == 0)
        {
            // Overwrites the start of the table in place, so that the offsets of all the other
            // tables stay right.
            std::ranges::copy(kEmptyMap, font.begin() + read(record + 8, 4));
            return font;
        }
    }
    ADD_FAILURE() << "the font has no character map";
    return font;
}
} // namespace

TEST_F(DocumentTest, AMissingOrBrokenFontIsLoggedAndGivesFalse)
{
    m_files["broken.otf"] = "OTTO and no more";
    // Binary mode, or some platforms would alter bytes that look like line ends.
    std::ifstream font(TARVEL_FONT, std::ios::binary);
    m_files["nomap.otf"] = WithEmptyCharacterMap({std::istreambuf_iterator<char>(font), {}});
    EXPECT_FALSE(FontDatabase::LoadFontFace("missing.otf"));
    EXPECT_FALSE(FontDatabase::LoadFontFace("broken.otf"));
    EXPECT_FALSE(FontDatabase::LoadFontFace("nomap.otf"));
    // From here on the library reads the disk itself, where "." is a folder and not a font.
    SetFileInterface(nullptr);
    EXPECT_FALSE(FontDatabase::LoadFontFace("."));
    ExpectLog({"missing.otf", "broken.otf: the file is no scalable font",
               "nomap.otf: the font has glyphs for only 0 of the 94 printable ASCII characters",
               ".: the file is missing"});
}

TEST_F(DocumentTest, WhatCannotBeUsedIsLoggedAndTheRestIsShown)
{
    // The braces of the bad selector's rule still match, so reading goes on behind it. In the last
    // rule only the lone "color" is dropped: height and background hold, which makes row 8 the
    // last red one.
    Show("@media print { div { height: 1px } } a:not(b { color: red } div { height: 9px; color; background: red }",
         "<div><img src='none.png'/><img src=''/></div><p id='p'>old</p>");
    Get("p").SetInnerRML("<b>");

    ExpectLog({"@media print is not supported", "bad selector a:not(b", "ui/none.png",
               "an <img> names no image: its src is empty", "in the markup <b>"});
    EXPECT_EQ(ColourAt(0, 8), kRed);
    // The markup was refused, but the old content is gone all the same.
    EXPECT_EQ(Get("p").GetNumChildren(), 0);
}

TEST_F(DocumentTest, IsDrawnFromShowUntilHideOrCloseAndTheFocusedOneIsInFront)
{
    // The reference lets the test call Show on the document after Close, which must not bring it
    // back.
    const Reference red(&Load("body { background: red }", ""));
    ElementDocument& blue = Load("body { background: blue }", "");
    const auto shownColour = [this] {
        Frame();
        return ColourAt(399, 299);
    };

    EXPECT_EQ(shownColour(), kNothing);
    blue.Show();
    // Shown without the focus, red stays behind blue although it was shown later.
    red->Show(ElementDocument::NONE);
    EXPECT_EQ(shownColour(), kBlue);
    red->Show(ElementDocument::FOCUS);
    EXPECT_EQ(shownColour(), kRed);
    red->Close();
    red->Show();
    EXPECT_EQ(shownColour(), kBlue);
    blue.Hide();
    EXPECT_EQ(shownColour(), kNothing);
}

TEST_F(DocumentTest, ContextsAreFoundByTheirNameWhileTheyLive)
{
    EXPECT_EQ(GetContext("test"), m_context.Get());
    EXPECT_FALSE(CreateContext("test", {1, 1}));
    ExpectLog({"it exists already"});
    // Drops the context's last reference, and with it the name.
    m_context = {};
    EXPECT_FALSE(GetContext("test"));
}
