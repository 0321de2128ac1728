/*
 * Checks how objects are set up, asked for their interfaces and named, and how weak references
 * behave during the last release. TGreeter fills its fields from a name that its descendant
 * TWorldGreeter supplies, and the tests read those fields back.
 */
#include "Platform/Base/Object.h"

#include "Support/Test.h"

namespace Quillax::Test {
namespace {

class INamed : public virtual IInterface {
public:
    virtual QString Name() const = 0;
};

class TGreeter : public TObject, public INamed {
public:
    void AfterConstruction() override
    {
        // Name() has no body in this class, so the call needs the finished TWorldGreeter; from a
        // TGreeter constructor it could not reach the override.
        Greeting = "Hello " + Name();
        Self = RefTo(this);
    }

    QString Greeting;
    TWeak<TGreeter> Self;
};

class TWorldGreeter : public TGreeter {
public:
    QString Name() const override { return "world"; }
};

} // namespace

TEST(Object, BasesCanAskDescendantsAndHandOutReferencesWhileTheyAreSetUp)
{
    const auto greeter = Create<TWorldGreeter>();
    EXPECT_EQ(greeter->Greeting, "Hello world");
    EXPECT_EQ(greeter->Self.lock(), greeter);
}

TEST(Object, AnswersForTheInterfacesItHas)
{
    const TRef<IInterface> greeter = Create<TWorldGreeter>();
    const auto plain = Create<TObject>();
    EXPECT_EQ(Supports<INamed>(greeter)->Name(), "world");
    EXPECT_FALSE(Supports<INamed>(plain));
    // As raises where Supports gives an empty result.
    EXPECT_EQ(RaisedBy<EInvalidCast>([&] { As<INamed>(*plain); }), "Invalid class typecast");
    EXPECT_EQ(TypeName(typeid(INamed)), "INamed");
}

template <class T>
struct TBox {};

TEST(Object, NamesAClassByItsLastNameWhateverItsScope)
{
    struct TLocal {};
    EXPECT_EQ(TypeName(typeid(TGreeter)), "TGreeter");
    EXPECT_EQ(TypeName(typeid(TObject)), "TObject");
    EXPECT_EQ(TypeName(typeid(Exception)), "Exception");
    // The outer scope is dropped, but the template's argument keeps its own.
    EXPECT_EQ(TypeName(typeid(TBox<TGreeter>)), "TBox<Quillax::Test::(anonymous namespace)::TGreeter>");
    EXPECT_EQ(TypeName(typeid(std::string)), "basic_string<char, std::char_traits<char>, std::allocator<char> >");
    EXPECT_EQ(TypeName(typeid(TLocal)), "TLocal");
    EXPECT_EQ(TypeName(typeid(int)), "int");
}

TEST(Object, AWeakReferenceRacingTheLastReleaseSeesAWholeObjectOrNone)
{
    for (int round = 0; round < 200; ++round) {
        auto greeter = Create<TWorldGreeter>();
        std::vector<std::jthread> readers;
        // The capture copies the weak reference in this thread, before the reset below, so a
        // reader does not touch `greeter` itself.
        for (int reader = 0; reader < 4; ++reader)
            readers.emplace_back([weak = greeter->Self] {
                if (const auto alive = weak.lock()) {
                    EXPECT_EQ(alive->Greeting, "Hello world");
                }
            });
        // A reader that locked in time keeps the object alive until `alive` goes; a later one gets
        // null.
        greeter.reset();
    }
}

} // namespace Quillax::Test
