/*
 * Runs the ini files, the registry and the creation of objects by ProgID against real files and a
 * real shared object. The ini tests write a file in a scratch folder, act through TIniFile and
 * compare what is read or what the file then holds. The registry tests also bring in threads and
 * other processes, since the keys live in files that several writers may change at once. The
 * ProgID test registers classes first and then creates objects by name.
 */
#include "Platform/Files/KnownFolders.h"
#include "Platform/Storage/IniDocument.h"
#include "Platform/Storage/IniFile.h"
#include "Platform/Storage/ProgID.h"
#include "Platform/Storage/Registry.h"
#include "Platform/Values/Dispatch.h"
#include "Support/Sandbox.h"
#include "Support/Test.h"

#include <pthread.h>
#include <sys/mman.h>
#include <sys/wait.h>

namespace Quillax::Test {

using testing::ElementsAre;

TEST(IniFile, ReadsTheFirstMatchWhateverItsCase)
{
    // The first entry stands before any section, the section name has blanks and a trailing
    // comment around it, and the lines end in LF, CR LF and a lone CR. The quotes keep the blanks
    // inside them as part of the value.
    TScratchFolder folder{{"a.ini", "stray=0\n[ Main ] ; [note]\r\n;x=1\n# y = 2\n Name = \" a=b \" \rname=2\nn=0x10\n"
                                    "long=" +
                                        std::string(5000, 'x') + "\n[Empty]\n[main]\nlate=1"}};
    const TIniFile ini(folder / "a.ini");
    EXPECT_EQ(ini.ReadString("MAIN", "NAME"), " a=b ");
    // The second [main] is not merged into the first, so its entry is not found and the default
    // comes back.
    EXPECT_EQ(ini.ReadString("main", "late", "none"), "none");
    EXPECT_EQ(ini.ReadString("main", "long").size(), 5000);
    EXPECT_EQ(ini.ReadInteger("main", "n", 0), 16);
    // The value " a=b " is no integer, so the default 7 is returned instead of an error.
    EXPECT_EQ(ini.ReadInteger("main", "name", 7), 7);
    EXPECT_THAT(ini.ReadSections(), ElementsAre("Main", "Empty", "main"));
    // Both spellings of the repeated name are listed, though a read by name gets the first.
    EXPECT_THAT(ini.ReadSection("main"), ElementsAre("Name", "name", "n", "long"));
    // A section without entries counts as absent here, although ReadSections lists it.
    EXPECT_FALSE(ini.SectionExists("Empty"));
    EXPECT_TRUE(TIniFile(folder / "missing.ini").ReadSections().isEmpty());
}

TEST(IniFile, EditingKeepsCommentsOrderEncodingAndLineEnds)
{
    // The lone byte E9 is not UTF-8, so the file has to be kept in its single-byte encoding: the
    // new é is written as E9 too, not as C3 A9.
    TScratchFolder folder{{"a.ini", "; caf\xE9\r\n[A]\r\nKey = old\r\ngone=1\r\n\r\n[B]\r\nb=1\r\n; on C\r\n[C]\nc=1"}};
    const TIniFile ini(folder / "a.ini");
    ini.WriteString("a", "KEY", "n\u00E9w");
    ini.DeleteKey("A", "gone");
    ini.WriteBool("A", "added", true);
    // Erasing B leaves the comment above [C], which belongs to what follows it.
    ini.EraseSection("b");
    ini.WriteInteger("D", "d", -5);
    // The changed line keeps its spelling "Key" and the blanks around the equals sign. The added
    // entry goes before the blank line that ends its section. The LF after [C] stays as it was,
    // while the last line, which had no end, gets a CR LF before [D] follows.
    EXPECT_EQ(folder.Read("a.ini"),
              "; caf\xE9\r\n[A]\r\nKey = n\xE9w\r\nadded=1\r\n\r\n; on C\r\n[C]\nc=1\r\n[D]\r\nd=-5\r\n");
}

TEST(IniFile, RefusesWhatWouldReadBackAsOtherEntries)
{
    // Written as they are, these would read back as an extra entry, a second section, the name "a"
    // with the value "b=", a section header and a comment.
    const char* cases[][3] = {
        {"s", "n", "1\nadmin=1"}, {"s\n[t", "n", ""}, {"s", "a=b", ""}, {"s", "[t]", ""}, {"s", ";n", ""}};
    for (const auto& [section, name, value] : cases)
        EXPECT_THROW(TIniDocument().WriteString(section, name, value), EIniFileException) << name;
}

TEST(Storage, ConcurrentWritersLoseNothing)
{
    const TScratchFolder folder;
    std::vector<std::jthread> writers;
    // The writer's number is captured by value, since the loop changes it while the threads run.
    // The names go from 0 to 39 without repeats, so a total below 40 means that one writer
    // overwrote another's entry.
    for (int writer = 0; writer < 4; ++writer)
        writers.emplace_back([&, writer] {
            for (int index = 0; index < 10; ++index) {
                const QString name = QString::number(writer * 10 + index);
                TIniFile(folder / "a.ini").WriteString("S", name, "x");
                TRegistryKey::Create(HKEY_USERS, "Shared").WriteString(name, "x");
            }
        });
    // Destroying a jthread joins it, so the counts below are taken after the last write.
    writers.clear();
    EXPECT_EQ(TIniFile(folder / "a.ini").ReadSection("S").size(), 40);
    EXPECT_EQ(TRegistryKey::Open(HKEY_USERS, "Shared")->ValueNames().size(), 40);
}

TEST(Registry, ProcessesThatCreateTheKeyFileAtOnceKeepEachOthersValues)
{
    // A file that is not there yet has no lock among processes, so each round both race to create it.
    const TScratchFolder folder;
    RunSandboxed(folder, [&] {
        const QString file = UserConfigFolder() + "/Quillax/User.keys";
        // The barrier must lie in shared memory and be marked as shared among processes. In
        // ordinary memory each child would get its own copy at the fork and wait for ever.
        auto* together = static_cast<pthread_barrier_t*>(
            mmap(nullptr, sizeof(pthread_barrier_t), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0));
        pthread_barrierattr_t shared;
        pthread_barrierattr_init(&shared);
        pthread_barrierattr_setpshared(&shared, PTHREAD_PROCESS_SHARED);
        pthread_barrier_init(together, &shared, 2);
        constexpr int Rounds = 100;
        pid_t writers[2];
        for (int writer = 0; writer < 2; ++writer)
            if ((writers[writer] = fork()) == 0) {
                int lost = 0;
                for (int round = 0; round < Rounds; ++round) {
                    // The first wait lets both processes create their key at the same moment, and
                    // the second holds the check back until both are done.
                    pthread_barrier_wait(together);
                    TRegistryKey::Create(HKEY_CURRENT_USER, "Race" + QString::number(writer));
                    pthread_barrier_wait(together);
                    // Only one process checks and deletes. The other is by then waiting at the
                    // first barrier of the next round, so the file goes away while nobody writes
                    // to it.
                    if (writer == 0) {
                        lost += !TRegistryKey::Open(HKEY_CURRENT_USER, "Race0") ||
                                !TRegistryKey::Open(HKEY_CURRENT_USER, "Race1");
                        DeleteFile(file);
                    }
                }
                // Leaves the child at once, without running on into the rest of the test program.
                // The count is at most 100, so it fits the eight bits of an exit status.
                _exit(lost);
            }
        for (const pid_t writer : writers) {
            int status = 0;
            ASSERT_EQ(waitpid(writer, &status, 0), writer);
            EXPECT_TRUE(WIFEXITED(status));
            EXPECT_EQ(WEXITSTATUS(status), 0) << "rounds in which a value was lost";
        }
    });
}

TEST(Registry, AnotherProcessReadsTypedValues)
{
    // Used as a name and as a value: brackets, an equals sign, a line break, a percent sequence
    // that must not come back as "A", and a letter outside Latin-1.
    const QString awkward = "[a=b]\r\n%41 \u0141";
    RunSandboxed(TScratchFolder(), [&] {
        // The leading, doubled and trailing backslashes drop out of the path, so "software\TYPED]"
        // below opens the same key in another case.
        const auto key = TRegistryKey::Create(HKEY_CURRENT_USER, "\\Software\\\\Typed]\\");
        key.WriteString(awkward, awkward);
        key.WriteDWord("Number", 0xFFFFFFFF);
        // The length is given because the bytes begin with a zero, at which a plain C string would
        // end.
        key.Write({}, {.Type = TRegistryType::Binary, .Bytes = QByteArray("\0\xFF", 2)});
    });
    const auto key = TRegistryKey::Open(HKEY_CURRENT_USER, "software\\TYPED]");
    ASSERT_TRUE(key);
    EXPECT_EQ(key->ReadString(awkward), awkward);
    EXPECT_EQ(key->ReadDWord("number"), 0xFFFFFFFF);
    EXPECT_EQ(key->Find({})->Bytes, QByteArray("\0\xFF", 2));
    // A value of another type raises an error and is not converted to text.
    EXPECT_EQ(RaisedBy([&] { key->ReadString("Number"); }), "Invalid data type for 'Number'");
    EXPECT_THROW(key->ReadDWord("missing"), ERegistryException);
    EXPECT_FALSE(TRegistryKey::Open(HKEY_LOCAL_MACHINE, key->Path()));
}

TEST(Registry, DeletingAKeySparesItsNeighboursAndTheRoot)
{
    // "Top\AB" begins with the text "Top\A" but is no child of it. Deleting A must take A\Deep
    // along and leave AB.
    for (const char* path : {"Top\\A\\Deep", "Top\\AB"})
        TRegistryKey::Create(HKEY_CURRENT_CONFIG, path);
    const auto top = TRegistryKey::Open(HKEY_CURRENT_CONFIG, "Top");
    EXPECT_THAT(top->KeyNames(), ElementsAre("A", "AB"));
    EXPECT_FALSE(TRegistryKey::Open(HKEY_CURRENT_CONFIG, "\\")->Delete());
    EXPECT_TRUE(TRegistryKey::Open(HKEY_CURRENT_CONFIG, "top\\a")->Delete());
    // The key object was opened before the deletion and still shows the present state.
    EXPECT_THAT(top->KeyNames(), ElementsAre("AB"));
    EXPECT_FALSE(TRegistryKey::Open(HKEY_CURRENT_CONFIG, "Top\\A\\Deep"));
}

TEST(Registry, ADamagedFileIsNotWrittenOver)
{
    // The key is created while the file is still good, so the later write itself has to notice the
    // damage. It must fail and leave the file's end as it was.
    const auto key = TRegistryKey::Create(HKEY_LOCAL_MACHINE, "Damaged");
    const QString file = MachineConfigFolder() + "/Quillax/Machine.keys";
    AppendAllBytes(file, "rubbish\n");
    EXPECT_THAT(RaisedBy([&] { key.WriteString("a", "b"); }), HasText("damaged at line"));
    EXPECT_TRUE(ReadAllBytes(file).endsWith("rubbish\n"));
    // Left in place, the damaged file would make later writes to the same root fail.
    DeleteFile(file);
}

TEST(ProgID, CreatesAnObjectFromItsSharedObject)
{
    // Registered with a lower-case "a", while the sample server compares the class ID exactly with
    // an upper-case one. The ID must therefore be brought to upper case on the way.
    RegisterComClass("Sample.Object", "{0a000000-0000-0000-0000-000000000001}", BuildPath("tests/SampleServer.so"));
    RegisterComClass("Sample.Other", "{0A000000-0000-0000-0000-000000000002}", BuildPath("tests/SampleServer.so"));
    RegisterComClass("Sample.Gone", "{0A000000-0000-0000-0000-000000000003}", "/no/such.so");
    EXPECT_EQ(CreateOleObject("sample.object")->GetIDOfName("Any"), 42);
    // In turn: a library that loads but leaves the result empty for this ID, a library that can't
    // be loaded, a name never registered and an empty name.
    for (const char* progID : {"Sample.Other", "Sample.Gone", "Unknown", ""})
        EXPECT_THROW(CreateOleObject(progID), EClassFactoryError) << progID;
}

} // namespace Quillax::Test
