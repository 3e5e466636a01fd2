/*
 * Opens sandbox files through libRocket's file interface, by paths that start with data/, and
 * checks how their handles read, seek and tell, also when the open failed.
 */
#include "support/EngineTest.h"

#include <Tarvel/UI/FileInterfaceRocket.h>

#include <cstdio>

using Rocket::Core::FileHandle;

namespace
{
class FileInterfaceRocketTest : public CEngineTest
{
protected:
    std::string Read(FileHandle file, std::size_t size)
    {
        std::string text(size, '\0');
        // Cut to the count that was read, so a short read gives a shorter string.
        text.resize(m_files.Read(text.data(), size, file));
        return text;
    }

    CFileInterfaceRocket m_files;
};
} // namespace

TEST_F(FileInterfaceRocketTest, ReadsBelowTheRootAndSeeksEvenAfterTheEnd)
{
    m_sandbox.Write("UI/a.txt", "ab\r\ncd");
    const FileHandle file = m_files.Open("data/UI/a.txt");

    // Asks for 100 bytes of 6, which runs into the end; the seeks below must still work.
    EXPECT_EQ(Read(file, 100), "ab\r\ncd");
    EXPECT_EQ(m_files.Tell(file), 6U);
    EXPECT_TRUE(m_files.Seek(file, 0, SEEK_SET));
    EXPECT_TRUE(m_files.Seek(file, 1, SEEK_CUR));
    EXPECT_EQ(Read(file, 1), "b");
    // Seven back from the end of six bytes lies before the start.
    EXPECT_FALSE(m_files.Seek(file, -7, SEEK_END));
    EXPECT_TRUE(m_files.Seek(file, -2, SEEK_END));
    EXPECT_EQ(m_files.Tell(file), 4U);
    m_files.Close(file);
    m_files.Close(0);
}

TEST_F(FileInterfaceRocketTest, AMissingFileOrAFolderIsReportedAndReadsAsEmpty)
{
    for (const std::string name : {"none.rml", "fonts"})
    {
        const FileHandle file = m_files.Open(("data/" + name).c_str());
        ExpectReports({"Failed to load file " + m_sandbox.GetPath(name).string()});
        // Even a failed open gives a handle other than 0, which is closed as usual.
        ASSERT_NE(file, 0U);
        EXPECT_FALSE(m_files.Seek(file, 0, SEEK_END));
        EXPECT_EQ(m_files.Tell(file), 0U);
        EXPECT_EQ(Read(file, 8), "");
        m_files.Close(file);
    }
}
