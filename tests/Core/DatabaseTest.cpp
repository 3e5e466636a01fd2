/*
 * Checks how the collection loads the databases named in its list file and how items are found by
 * class and name. Each test writes its files to the sandbox first, then calls LoadAllDatabases on
 * the shared instance, and only then looks things up. Lookups that find nothing give null, and
 * files or entries that can't be used are passed over while the others still load.
 */
#include "Reflected.h"

#include "support/WorldTest.h"

#include <Tarvel/ActionMap.h>
#include <Tarvel/Archetype.h>
#include <Tarvel/Database.h>

#include <span>

using DatabaseTest = CEngineTest;

TEST_F(DatabaseTest, FindsTheFirstItemOfTheVeryClassAndName)
{
    // The unknown element takes up no index, which leaves four items: the action map at 0, the two
    // crates at 1 and 2, and the box at 3. The angles tell the crates apart, so an angle of 1
    // proves that the first was found.
    WriteDatabase("Archetype", "<CActionMap mName='Crate'/><CUnknown/>" + ArchetypeXml("Crate", "", "mAngle='1'") +
                                   ArchetypeXml("Crate", "", "mAngle='2'") + ArchetypeXml("Box", ""));
    CDatabaseCollection& databases = *CDatabaseCollection::GetInstance();
    databases.LoadAllDatabases();

    const CDatabase* database = databases.GetDatabase("Archetype");
    ASSERT_TRUE(database);
    EXPECT_EQ(database->GetItemCount(), 4U);
    EXPECT_EQ(database->FindItem<CArchetype>("Crate")->GetEntity().GetAngle(), 1.0f);
    EXPECT_EQ(database->FindItem<CArchetype>("Crate"), database->GetItem<CArchetype>(1));
    EXPECT_EQ(database->FindItem<CActionMap>("Crate"), database->GetItem<CActionMap>(0));
    EXPECT_EQ(database->FindItem<CArchetype>("Box"), database->GetItem<CArchetype>(3));
    EXPECT_FALSE(database->FindItem<CActionMap>("Box")) << "only an archetype has that name";
    EXPECT_FALSE(database->FindItem<CArchetype>("crate"));
    EXPECT_FALSE(database->GetItem<CArchetype>(0));
    EXPECT_FALSE(database->GetItem<CArchetype>(4));
    EXPECT_FALSE(databases.GetDatabase("archetype"));

    // Loading again must neither replace nor move a database, since callers may hold pointers to
    // it and to its items.
    databases.LoadAllDatabases();
    EXPECT_EQ(databases.GetDatabase("Archetype"), database);
    EXPECT_EQ(databases.FindItem<CArchetype>("Archetype", "Crate"), database->GetItem<CArchetype>(1));
}

TEST_F(DatabaseTest, SkipsFilesThatYieldNoDatabaseAndGoesByTheNameInside)
{
    for (const char* name : {"missing", "broken", "layer", "renamed"})
    {
        WriteDatabase(name, "");
    }
    std::filesystem::remove(m_sandbox.GetPath("databases/missing.xml"));
    m_sandbox.Write("databases/broken.xml", "<CDatabase m_databaseName='broken'>");
    m_sandbox.Write("databases/layer.xml", "<CLayer/>");
    m_sandbox.Write("databases/renamed.xml", "<CDatabase m_databaseName='Inside'/>");

    CDatabaseCollection& databases = *CDatabaseCollection::GetInstance();
    databases.LoadAllDatabases();

    // Only the broken file and the one with a foreign root are reported. A listed file that is
    // missing is skipped without a word.
    ExpectReports({"data/databases/broken.xml", "its root element is CLayer, not CDatabase"});
    EXPECT_TRUE(databases.GetDatabase("Inside"));
    EXPECT_FALSE(databases.GetDatabase("renamed"));
    EXPECT_FALSE(databases.GetDatabase("broken"));
}

TEST_F(DatabaseTest, FindsTheFirstListedOfTwoDatabasesWithOneName)
{
    WriteDatabase("First", "");
    WriteDatabase("Second", "");
    m_sandbox.Write("databases/First.xml", DatabaseXml("Shared", "<CPart m_name='first'/>"));
    m_sandbox.Write("databases/Second.xml", DatabaseXml("Shared", "<CPart m_name='second'/>"));
    CDatabaseCollection& databases = *CDatabaseCollection::GetInstance();
    databases.LoadAllDatabases();

    EXPECT_TRUE(databases.FindItem<CPart>("Shared", "first"));
    EXPECT_FALSE(databases.FindItem<CPart>("Shared", "second"));
    EXPECT_FALSE(databases.FindItem<CPart>("First", "first")) << "a database goes by the name inside";
}

TEST_F(DatabaseTest, LoadsNoDatabaseThatAListEntryPlacesOutsideItsFolder)
{
    // The files really exist where the entries point, so an entry that was followed would load a
    // database and fail the checks at the end.
    m_sandbox.Write("../outside.xml", DatabaseXml("Outside", ""));
    m_sandbox.Write("databases/sub/inner.xml", DatabaseXml("Inner", ""));
    m_sandbox.Write("databases/Kept.xml", DatabaseXml("Kept", ""));
    const std::vector<std::string> entries = {"Kept", "../../outside", "..\\..\\outside", "sub/inner", "sub\\inner", "",
                                              "..",   "Database_List"};
    m_sandbox.Write("databases/database_list.xml", DatabaseListXml(entries));

    CDatabaseCollection& databases = *CDatabaseCollection::GetInstance();
    databases.LoadAllDatabases();

    std::vector<std::string> reports;
    // Each entry but "Kept" gives one report, in the order of the list. "Database_List" is refused
    // as well, though it differs in case from the name of the list file.
    for (const std::string& entry : std::span(entries).subspan(1))
    {
        reports.push_back(entry.empty() ? "database_list.xml names no database file: its value is empty"
                                        : '"' + entry + "\" can't be the name of a database's file");
    }
    ExpectReports(reports);
    EXPECT_TRUE(databases.GetDatabase("Kept"));
    EXPECT_FALSE(databases.GetDatabase("Outside"));
    EXPECT_FALSE(databases.GetDatabase("Inner"));
}
