/*
 * Checks how the service container makes, shares and refuses implementations of an interface. The
 * tests register TCounter for ICounter, resolve it and look at the static count of constructions
 * or at the error raised. Registrations are shared by the process, so the fixture clears them
 * after each test.
 */
#include "Core/Object/IoC.h"

#include "Support/Test.h"

namespace Quillax::Test {
namespace {

class ICounter : public virtual IInterface {};

class TCounter : public TObject, public ICounter {
public:
    TCounter() { ++Made; }
    static inline std::atomic<int> Made = 0;
};

// Releasing the singletons also forgets the registrations. Without it the second test could not
// register ICounter, because a repeated registration raises.
class ServiceContainer : public testing::Test {
    void TearDown() override { TCoreIoC::ReleaseSingletons(); }
};

} // namespace

TEST_F(ServiceContainer, MakesOneSingletonHoweverManyThreadsAskAndReleasesIt)
{
    TCounter::Made = 0;
    TCoreIoCRegister::RegisterType<ICounter, TCounter>(TLifetime::Singleton);
    {
        // The vector goes out of scope at the end of this block and joins its threads, so the
        // count is read after the last of them has finished.
        std::vector<std::jthread> threads;
        for (int thread = 0; thread < 16; ++thread)
            threads.emplace_back([] { TCoreIoC::Resolve<ICounter>(); });
    }
    EXPECT_EQ(TCounter::Made, 1);

    const TWeak<ICounter> singleton = TCoreIoC::Resolve<ICounter>();
    TCoreIoC::ReleaseSingletons();
    EXPECT_TRUE(singleton.expired());
    EXPECT_EQ(RaisedBy<EIoCResolutionException>([] { TCoreIoC::Resolve<ICounter>(); }),
              "No implementation registered for type ICounter");
}

TEST_F(ServiceContainer, MakesTransientsAnewAndRefusesBadRegistrations)
{
    TCoreIoCRegister::RegisterType<ICounter, TCounter>(TLifetime::Transient);
    EXPECT_NE(TCoreIoC::Resolve<ICounter>(), TCoreIoC::Resolve<ICounter>());
    EXPECT_EQ(RaisedBy<EIoCException>([] { TCoreIoCRegister::RegisterType<ICounter, TCounter>(TLifetime::Transient); }),
              "An implementation for type ICounter with name  is already registered with IoC");

    // Registering a class that does not implement the interface succeeds; the mismatch is raised
    // on resolving. The name is found whatever its case.
    TCoreIoCRegister::RegisterType<ICounter, TObject>(TLifetime::Transient, "Wrong");
    EXPECT_EQ(RaisedBy([] { TCoreIoC::Resolve<ICounter>("wrong"); }),
              "The Implementation registered for type ICounter does not actually implement ICounter");
}

} // namespace Quillax::Test
