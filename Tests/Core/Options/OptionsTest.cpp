/*
 * Tests how option objects are registered, loaded from the user's and the machine's INI files, and
 * saved back. The fixture deletes both files and rebuilds the service before each test, and
 * Restart stands in for a new process by dropping what is in memory. Loading happens at the first
 * request for options, not at registration, so a test may write a file after the fixture is set up
 * and still have it read. Results are checked through the options themselves or by Python's
 * configparser.
 */
#include "Core/Object/DeferredRegistrations.h"
#include "Core/Object/IoC.h"
#include "Core/Options/GeneralOptions.h"
#include "Core/Options/OptionsService.h"
#include "Core/Options/Registration.h"
#include "Core/Utils/Crypto.h"
#include "Core/Utils/Product.h"
#include "Platform/Files/SafeReplace.h"
#include "Platform/Files/PathText.h"
#include "Support/BoundedReads.h"
#include "Support/Sandbox.h"
#include "Support/Test.h"

namespace Quillax::Test {
namespace {

using enum TJQOptionType;

class TToolOptions : public TJQOptionsObject {
    QUILLAX_CLASS(TToolOptions, TJQOptionsObject);

public:
    explicit TToolOptions(TJQOptionType type = ktUser, const QString& name = "Tool")
        : TJQOptionsObject({.Category = "Tools", .Name = name, .Key = "Tools_" + name, .Type = type})
    {}

    QString Notes = "none";
    QString Password;
    double Ratio = 0;
    TDateTime Since;
    // Left out of Describe, so it is a switch for the tests and not an option that is saved.
    bool FailsToSave = false;

    void SaveOptions(IJQOptionsWriter& writer) override
    {
        // The values go to the writer before the exception is raised, so the tests can show that a
        // half-written section does not replace the old one.
        Inherited::SaveOptions(writer);
        if (FailsToSave)
            throw Exception("cannot save");
    }
};

void TToolOptions::Describe(TClassBuilder<Self>& type)
{
    type.Property("Notes", &Self::Notes);
    type.Property("Password", &Self::Password).Secret();
    type.Property("Ratio", &Self::Ratio);
    type.Property("Since", &Self::Since);
}

class TMachineOptions : public TToolOptions {
    QUILLAX_CLASS(TMachineOptions, TToolOptions);

public:
    TMachineOptions() : TToolOptions(ktMachine, "Shared") {}
};

// Adds nothing: the properties described by TToolOptions are inherited, and here they are saved in
// the machine's file.
void TMachineOptions::Describe(TClassBuilder<Self>&) {}

class Options : public testing::Test {
protected:
    Options()
    {
        TryDeleteFile(GetProductUserIniFileName());
        TryDeleteFile(GetProductIniFileName());
        Restart();
    }

    /// Forgets everything but the files.
    static void Restart()
    {
        // Releasing the singletons forgets the container's registrations as well, so the general
        // options, the crypto and both tool options have to be registered again afterwards.
        ShutDownOptionsService();
        TCoreIoC::ReleaseSingletons();
        RegisterGeneralOptions();
        RegisterOptionsCrypto();
        OptionsService()->RegisterOptions<TToolOptions>({});
        OptionsService()->RegisterOptions<TMachineOptions>({});
    }

    // Evaluates the expression with the user's INI file parsed as c, so the format is judged by a
    // reader other than the one under test. Several values separated by commas are printed with
    // spaces between them.
    static QString AskPython(const QString& expression)
    {
        const QString program =
            "import configparser, sys; c = configparser.ConfigParser(); c.read(sys.argv[1]); print(" + expression + ")";
        return ShellOutput("python3 -c " + ShellWord(program) + ' ' + ShellWord(GetProductUserIniFileName())).trimmed();
    }

    TScratchFolder Scratch;
};

// First in the file: whether the machine file is writable is asked once in a process.
TEST_F(Options, AnOrdinaryUserSavesTheirOwnAndHearsOfTheRest)
{
    RunUnprivileged(Scratch, [] {
        ShellOutput("chmod a-w \"$XDG_CONFIG_DIRS\"");
        FindOptions<TToolOptions>()->Notes = "mine";
        EXPECT_EQ(RaisedBy([] { OptionsList()->SaveOptions(false, true); }),
                  "\r\nThe following options could not be saved: \r\nShared (failed writing to Orvanta INI)");
        EXPECT_THAT(RaisedBy([] { OptionsList()->SaveOptions(true, true); }), HasText("Permission denied"));
        // Reading the files afresh shows that the user's own options were written although the
        // machine's could not be.
        Restart();
        EXPECT_EQ(FindOptions<TToolOptions>()->Notes, "mine");
        ShellOutput("chmod u+w \"$XDG_CONFIG_DIRS\"");
    });
}

TEST_F(Options, OptionsThatRegisterLateJoinTheListWithoutChangingTheOneThatAnotherThreadGoesThrough)
{
    // Repeats the restart by hand but leaves TMachineOptions out, so that its registration can
    // arrive late.
    ShutDownOptionsService();
    TCoreIoC::ReleaseSingletons();
    RegisterGeneralOptions();
    OptionsService()->RegisterOptions<TToolOptions>({});
    FindOptions<TToolOptions>()->Notes = "changed";
    const auto inUse = OptionsService()->GetOptionsList();
    const int before = inUse->GetCount();
    DeferRegistrations([](const std::optional<TRegisteredName>&) {
        OptionsService()->RegisterOptions<TMachineOptions>({});
        return false;
    });
    // Asking for options that the list lacks is what needs the deferred registration. It takes
    // effect in a new list, one longer, while the list fetched earlier keeps its length and the
    // changed Notes survive.
    EXPECT_EQ(OptionsService()->GetOptions("Tools", "Shared")->GetOptionsName(), "Shared");
    // A thread that goes through the list it has, unlocked, must not see it grow under it.
    EXPECT_EQ(inUse->GetCount(), before);
    EXPECT_EQ(FindOptions<TToolOptions>()->Notes, "changed");
    EXPECT_EQ(OptionsService()->GetOptionsList()->GetCount(), before + 1);
}

TEST_F(Options, WhatOneProcessSavesAnotherLoads)
{
    RunSandboxed(Scratch, [] {
        const auto tool = FindOptions<TToolOptions>();
        EXPECT_FALSE(OptionsList()->IsModified());
        // Written out raw, the line ends would break the value apart and [Evil] would open a
        // section of its own. The outer spaces have to survive too. On loading, the lone \n and
        // the lone \r both come back as \r\n.
        tool->Notes = " one\n[Evil]\rtwo ";
        tool->Password = "hunter2";
        tool->Ratio = 0.25;
        tool->Since = EncodeDateTime(2020, 2, 1, 13, 0, 0);
        ValidateOptions()->ValidateOnRunFrom = ValidateOptions()->ValidateOnRun = false;
        CryptoOptions()->SetDefaultCryptoAlgorithm(TCryptoAlgorithm::AES256);
        EXPECT_TRUE(OptionsList()->IsModified());
        OptionsList()->SaveOptions(false, true);
        EXPECT_FALSE(OptionsList()->IsModified());
    });
    EXPECT_EQ(AskPython("c.sections()"),
              R"(['Variables', 'Validation', 'Scripting', 'Orvanta\\Encryption', 'Tools_Tool'])");
    EXPECT_EQ(
        AskPython("c['Tools_Tool']['Ratio'], c['Tools_Tool']['Since'], c['Variables']['VariablesEditDlgCommentPos']"),
        "0.25 2020-02-01 13:00:00 85");
    EXPECT_FALSE(ReadAllBytes(GetProductUserIniFileName()).contains("hunter2"));
    // Mode 0600 lets the owner read and write the file and shuts out group and others.
    EXPECT_EQ(StatusOf(GetProductUserIniFileName()).Mode, 0600u);
    EXPECT_TRUE(ReadAllBytes(GetProductIniFileName()).contains("JQVersion=7.0.0.2101"));

    const auto tool = FindOptions<TToolOptions>();
    EXPECT_EQ(tool->Notes, " one\r\n[Evil]\r\ntwo ");
    EXPECT_EQ(tool->Password, "hunter2");
    EXPECT_EQ(tool->Since, EncodeDateTime(2020, 2, 1, 13, 0, 0));
    // Both validation settings were false when saved, but just this one comes back so;
    // ValidateOnRunFrom is true again after loading.
    EXPECT_FALSE(ValidateOptions()->ValidateOnRun);
    EXPECT_TRUE(ValidateOptions()->ValidateOnRunFrom);
    EXPECT_EQ(TCryptoUtils::DefaultAlgorithm(), TCryptoAlgorithm::AES256);
    EXPECT_EQ(OptionsService()->GetOptionsByScriptName("script options"), ScriptOptions());
    EXPECT_EQ(OptionsService()->GetOptionsByScriptName("ools"), tool);
}

TEST_F(Options, TheFileOfAnOlderVersionIsUpgraded)
{
    ForceDirectories(ExtractFileDir(GetProductUserIniFileName()));
    // The old section and key must move to EnableScriptDebugging under Scripting with the 0 kept,
    // and zqUser must vanish from the list types. The x is no Boolean, and EnableLumexa reads as
    // true in spite of it.
    WriteAllBytes(GetProductUserIniFileName(),
                  "[Orvanta_General]\nDebugDisplayScriptError=0\n"
                  "[Variables]\nLumexaListTypes=[zqLocal,zqUser,zqProject]\nEnableLumexa=x\n");
    EXPECT_FALSE(ScriptOptions()->ScriptDebugging);
    EXPECT_TRUE(ScriptOptions()->WasUpgraded);
    EXPECT_TRUE(VariableOptions()->EnableLumexa);
    OptionsList()->SaveOptions(false, false);
    EXPECT_EQ(
        AskPython("'Orvanta_General' in c, c['Scripting']['EnableScriptDebugging'], c['Variables']['LumexaListTypes']"),
        "False 0 [zqLocal,zqProject]");
}

TEST_F(Options, AFileTooLargeToReadOrNotRegularIsRefusedAndIsReadAgainOnceMended)
{
    // A FIFO would hold the start until someone wrote to it: this one has a writer, so the old read would end.
    const TReadLimitForTest limit(4096);
    const QString file = GetProductUserIniFileName();
    const QString allows = "4096 bytes that the setting MaxZipEntrySize allows";
    ForceDirectories(ExtractFileDir(file));
    ShellOutput("truncate -s 4097 " + ShellWord(file));
    EXPECT_EQ(RaisedBy([] { FindOptions<TToolOptions>(); }),
              "Invalid options file: " + file + " is 4097 bytes, larger than the " + allows);
    DeleteFile(file);
    {
        const TFedPipe pipe(file, 10);
        EXPECT_EQ(RaisedBy([] { FindOptions<TToolOptions>(); }),
                  "Cannot read the options file " + file + ": it is not a regular file");
    }
    DeleteFile(file);
    WriteAllBytes(file, "[Tools_Tool]\nNotes=mended\n");
    // There is no restart in between, so this shows that a failed load is not remembered and that
    // the next request reads the file again.
    EXPECT_EQ(FindOptions<TToolOptions>()->Notes, "mended");
}

TEST_F(Options, AnObjectThatFailsToSaveKeepsItsOldSection)
{
    const auto user = FindOptions<TToolOptions>();
    const auto machine = FindOptions<TMachineOptions>();
    user->Notes = machine->Notes = "old";
    OptionsList()->SaveOptions(false, false);

    user->Notes = machine->Notes = "new";
    user->FailsToSave = machine->FailsToSave = true;
    // Both objects write their new Notes and then raise. Neither store may keep them: the objects
    // stay modified, and after the restart both files still say "old".
    EXPECT_EQ(RaisedBy([] { OptionsList()->SaveOptions(false, false); }), "cannot save");
    EXPECT_TRUE(user->IsModified() && machine->IsModified());
    Restart();
    EXPECT_EQ(FindOptions<TToolOptions>()->Notes, "old");
    EXPECT_EQ(FindOptions<TMachineOptions>()->Notes, "old");

    // With just the user's object failing, the error names that object and the file it belongs to.
    FindOptions<TToolOptions>()->FailsToSave = true;
    EXPECT_THAT(RaisedBy([] { OptionsList()->SaveOptions(false, false); }),
                HasText("\r\nTool (failed writing to Orvanta User INI)"));
}

TEST_F(Options, KeysNestAndAStoreCommitsWhenItGoes)
{
    {
        // The block matters: the store commits when it is destroyed, so the file can be read once
        // the block has ended.
        const auto store = NewOptionsWriter(ktUser);
        store->PushKey("A");
        store->PushKey("B");
        store->WriteBool("Inner", true);
        store->PopKey();
        store->WriteString("Outer", "\"quoted\"");
        EXPECT_EQ(store->ReadString("Outer"), "\"quoted\"");
        // The quoted text is no number, so the default of 1.5 comes back.
        EXPECT_EQ(store->ReadFloat("Outer", 1.5), 1.5);
        store->PopKey();
        EXPECT_EQ(RaisedBy([&] { store->ReadString("Outer"); }), "Key Name not set!");
    }
    // Nested keys are joined by an underscore, and sections stand in the order of their first
    // write: A_B got its value before A did. True is written as 1.
    EXPECT_EQ(AskPython("c.sections(), c['A_B']['Inner']"), "['A_B', 'A'] 1");
}

} // namespace
} // namespace Quillax::Test
