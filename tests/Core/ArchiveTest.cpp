/*
 * Checks how objects are read from XML and saved as XML, through streams and through files in a
 * sandboxed data folder. Streams cover the order of the read hooks, root creation and the layout
 * of the output, while files cover error reports and the replacing of an old file. Reading takes a
 * CInputArchive and then a load call; writing collects objects in a COutputArchive first and saves
 * them afterwards. File tests compare the whole listing of the data folder, so a stray temporary
 * file fails them.
 */
#include "Reflected.h"

#include <Tarvel/Archive.h>
#include <Tarvel/Filesystem.h>

#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <sstream>

namespace
{
class ArchiveTest : public CEngineTest
{
protected:
    /// The engine path of a file in the data folder, with the separators that engine paths have.
    static geString EnginePath(const std::string& name) { return CFilesystem::PathRelativeToData(geString(name)); }

    std::string NativePath(const std::string& name) const { return m_sandbox.GetPath(name).string(); }

    // Sorted because a directory iterator gives names in no set order. The lists expected below
    // also hold "fonts", an entry of the data folder that these tests do not write themselves.
    std::vector<std::string> ListData() const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(m_sandbox.GetPath("")))
        {
            names.push_back(entry.path().filename().string());
        }
        std::ranges::sort(names);
        return names;
    }

    /// An archive that holds the sample, to be saved to the file.
    static std::unique_ptr<COutputArchive> MakeArchive(const std::string& name, CSample& sample)
    {
        auto archive = std::make_unique<COutputArchive>(EnginePath(name));
        archive->WriteObject(&sample, sample.GetTypeName());
        return archive;
    }
};
} // namespace

TEST_F(ArchiveTest, AnnouncesEachPriorityOnceTheFirstAttributeOfTheNextHasBeenRead)
{
    CRanked ranked;
    // The digits in the log follow the three attributes, with 0 for one not read yet: 100 means
    // that only m_first has arrived, 120 that m_second has too, and 123 that all have.
    ReadXml(ranked, "<CRanked m_first='1' m_second='2' m_third='3'/>");
    EXPECT_EQ(ranked.m_log, "Pall(100) P200(120) F(123)");
}

TEST_F(ArchiveTest, ReadsTheRootAgainWhileItsLastHookRefuses)
{
    CSample sample;
    // One refusal makes two passes over the same element. Each pass adds the one CPart, so the
    // list ends with two.
    sample.m_refusals = 1;
    ReadXml(sample, "<CSample m_int='1'><m_parts><CPart/></m_parts></CSample>");
    EXPECT_EQ(sample.m_log, "Pall C:m_parts:CPart F Pall C:m_parts:CPart F ");
    EXPECT_EQ(sample.m_parts.size(), 2U) << "containers are not emptied first";
}

TEST_F(ArchiveTest, ReadsTheFirstElementWhateverItIsCalledOrCreatesTheClassItNames)
{
    CSample sample;
    ReadXml(sample, "<!-- before --><Other m_int='4'/><CSample m_int='5'/>");
    EXPECT_EQ(sample.m_int, 4);

    std::istringstream stream("<CPart m_name='made'\n m_size='2'/>");
    std::unique_ptr<IDynamicObject> object;
    CInputArchive(stream).LoadRootObject(object);
    const auto* part = dynamic_cast<CPart*>(object.get());
    ASSERT_TRUE(part);
    EXPECT_EQ(part->m_name, "made");
    EXPECT_EQ(part->m_size, 2) << "the last line had no line feed";
}

TEST_F(ArchiveTest, GivesNothingForTextThatHoldsNoObject)
{
    for (const char* text : {"", "<!-- only a comment -->", "only text", "<CSample m_int='1'>", "<CUnknown/>"})
    {
        std::istringstream stream(text);
        CInputArchive archive(stream);
        // The pointer starts with an object in it, so a null afterwards shows that a failed load
        // clears what the caller passed in.
        std::unique_ptr<IDynamicObject> object = std::make_unique<CPart>();
        archive.LoadRootObject(object);
        EXPECT_FALSE(object) << text;

        CSample sample;
        ReadXml(sample, text);
        // "<CUnknown/>" is a well-formed element, so a sample that already exists is read from it
        // and its hooks run. Only creating an object from that name fails. The other texts reach
        // no hook at all.
        EXPECT_EQ(sample.m_log, std::string_view(text) == "<CUnknown/>" ? "Pall F " : "") << text;
    }
}

TEST_F(ArchiveTest, ReportsAFileThatExistsAndDoesNotParseOnceWithItsPathAndLine)
{
    constexpr const char* kMismatch = "an end tag does not match the element that it closes";
    // tinyxml2 names the line of the element that was open; the report names the line of the end tag it stopped at.
    const std::pair<std::string, std::string> cases[] = {
        {"<CSample m_int='1'>" + std::string(14, '\n') + "</m_parts>\n</CSample>\n",
         std::string("line 15: ") + kMismatch + " (XMLElement name=CSample)"},
        {"<CSample m_int='1'>\n<m_parts>\n</CSample>\n", std::string("line 3: ") + kMismatch},
        {"<!DOCTYPE CSample>\n<CSample a='>'>\n<!-- </x> -->\n<![CDATA[</y>]]><m_parts/>\n</z>\n",
         std::string("line 5: ") + kMismatch},
        {"<CSample m_int='1'\n m_int='2'/>", "line 2: an attribute is malformed or given twice"},
        {"<CSample>\n<!-- open", "line 2: a comment is not closed"},
        {"<CSample m_int='1'>\n<m_parts>\n</m_parts>\n", "line 3: the text ends before an element is closed"},
    };
    for (const auto& [text, problem] : cases)
    {
        m_sandbox.Write("broken.xml", text);
        CSample sample;
        CInputArchive broken(EnginePath("broken.xml"));
        broken.LoadObject(&sample, sample.GetTypeName());
        ExpectReports({"Could not read " + NativePath("broken.xml") + ": " + problem});
        EXPECT_TRUE(broken.IsBroken());
        // Several of the texts set m_int to 1 before the fault, so a 0 shows that nothing is taken
        // from a file that breaks later on.
        EXPECT_EQ(sample.m_int, 0);
    }
    std::filesystem::create_directories(m_sandbox.GetPath("folder.xml"));

    // Nothing but a regular file is opened: a pipe would wait for a writer for ever.
    ASSERT_EQ(mkfifo(m_sandbox.GetPath("pipe.xml").c_str(), 0600), 0);
    // A link to a device that gives bytes without end: the check has to look at what the link
    // leads to, or the read would not finish.
    std::filesystem::create_symlink("/dev/zero", m_sandbox.GetPath("device.xml"));
    m_sandbox.Write("empty.xml", "");
    for (const auto& [name, problem] : {std::pair{"folder.xml", "it is a folder"},
                                        {"pipe.xml", "it is no regular file"},
                                        {"device.xml", "it is no regular file"},
                                        {"empty.xml", "it holds no element"}})
    {
        EXPECT_TRUE(CInputArchive(EnginePath(name)).IsBroken());
        ExpectReports({"Could not read " + NativePath(name) + ": " + problem});
    }

    const CInputArchive missing(EnginePath("missing.xml"));
    EXPECT_TRUE(missing.IsEmpty());
    EXPECT_FALSE(missing.IsBroken()) << "and there is no report";
}

TEST_F(ArchiveTest, WritesEachObjectInFrontOfThoseBeforeAndCopiesEveryByte)
{
    CPart first;
    // The literal is split because "b" is a hex digit and would otherwise become part of the
    // escape. The byte 0xFF never occurs in valid UTF-8, so it shows that names are copied without
    // a check or conversion.
    first.m_name = "a\xFF"
                   "b";
    CPart second;
    COutputArchive archive;
    archive.WriteObject(&first, first.GetTypeName());
    archive.WriteObject(&second, "Second");
    std::ostringstream stream;
    archive.SaveToStream(stream);
    EXPECT_EQ(stream.str(), "<Second m_name=\"\" m_size=\"0\"/>\n\n"
                            "<CPart m_name=\"a\xFF"
                            "b\" m_size=\"0\"/>\n");
}

TEST_F(ArchiveTest, SavesToAFileByReplacingItWhole)
{
    m_sandbox.Write("saved.xml", "old");
    CSample sample;
    sample.m_int = 7;
    EXPECT_TRUE(MakeArchive("saved.xml", sample)->SaveToFile());
    EXPECT_EQ(m_sandbox.Read("saved.xml"), WriteXml(sample));
    EXPECT_EQ(ListData(), (std::vector<std::string>{"fonts", "saved.xml"}));

    CSample read;
    CInputArchive(EnginePath("saved.xml")).LoadObject(&read, read.GetTypeName());
    EXPECT_EQ(read.m_int, 7);
}

TEST_F(ArchiveTest, SavesAFileWhoseOwnNameEndsAsTemporaryOnesDo)
{
    m_sandbox.Write("saved.tmp", "old");
    // Above the largest process id: left by a save that was killed.
    m_sandbox.Write("saved.tmp.4194304.tmp", "half");
    CSample sample;
    EXPECT_TRUE(MakeArchive("saved.tmp", sample)->SaveToFile());
    EXPECT_EQ(m_sandbox.Read("saved.tmp"), WriteXml(sample));
    // The leftover of the other process is gone, while the target stays although it ends in ".tmp"
    // too.
    EXPECT_EQ(ListData(), (std::vector<std::string>{"fonts", "saved.tmp"}));
}

TEST_F(ArchiveTest, LeavesTheOldFileWholeWhenASaveFails)
{
    constexpr rlim_t kFileSizeLimit = 4096;
    m_sandbox.Write("saved.xml", "old");
    CSample sample;
    // 8192 characters against a limit of 4096 bytes, so the text can't fit whatever the markup
    // around it takes.
    sample.m_string.assign(2 * kFileSizeLimit, 'x');
    const auto archive = MakeArchive("saved.xml", sample);

    // A file may not grow past the limit: the write fails halfway, as on a full disk.
    std::signal(SIGXFSZ, SIG_IGN);
    // The signal has to be ignored before this, since by default it ends the process; ignored, the
    // write returns an error instead. The hard limit drops as well, and an unprivileged process
    // can't raise it again, so later writes in this process are bound by it too.
    const rlimit limit{kFileSizeLimit, kFileSizeLimit};
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
    EXPECT_FALSE(archive->SaveToFile());
    ExpectReports({"Could not write " + NativePath("saved.xml") + ": File too large"});
    EXPECT_EQ(m_sandbox.Read("saved.xml"), "old");
    EXPECT_EQ(ListData(), (std::vector<std::string>{"fonts", "saved.xml"})) << "no temporary file is left";

    EXPECT_FALSE(MakeArchive("missing/saved.xml", sample)->SaveToFile());
    ExpectReports({"Could not write " + NativePath("missing/saved.xml")});
}
