// The export table's tickets when the connection they are tied to ends: one the owner wrote
// to its reader goes at once, one handed to a forwarder waits for its reader's claim until
// its grace has passed, and is released then.
#include "platform/base/Event.h"
#include "platform/com/Channel.h"
#include "platform/com/ComObject.h"
#include "platform/com/ExportTable.h"
#include "platform/com/test/ComTestSupport.h"
#include "platform/com/test/SampleInterfaces.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace com::detail;

// A connection that carries nothing: only its id and its end matter here.
class SilentConnection final : public Connection {
public:
    SilentConnection() : Connection("silent") {}
    void Close() override {}

protected:
    bool Send(const Frame&) override { return false; }
};

// An object that tells when it is destroyed.
class Watched final : public com::ComObject<Watched, ISampleEmpty> {
public:
    explicit Watched(base::Event& destroyed) : destroyed_(destroyed) {}
    ~Watched() override { destroyed_.Set(); }

private:
    base::Event& destroyed_;
};

constexpr DWORD kGuardMs = 10000;

class ExportTableTest : public ComTest {
protected:
    void TearDown() override
    {
        SetForwardedTicketGrace(kForwardedTicketGrace);
        ComTest::TearDown();
    }

    // Exports `object` with one ticket tied to `tie`; gives the object's id and the ticket.
    static void ExportWithTicket(IUnknown* object, Connection& tie, bool forwarded, std::uint64_t& objectId,
                                 std::uint64_t& ticket)
    {
        std::string endpoint;
        ASSERT_EQ(ExportCounted(object, endpoint, objectId,
                                [&](Exporter& exporter, Export& entry) {
                                    ticket = AddTicketLocked(exporter, entry, &tie, forwarded);
                                }),
                  S_OK);
    }
};

struct EndCase {
    const char* name;
    bool forwarded;
    bool claimableAfterEnd;
};

TEST_F(ExportTableTest, TheEndOfATicketsConnectionReleasesOnlyTicketsTheOwnerWroteItself)
{
    for (const EndCase& each : {EndCase{"written by the owner to its reader", false, false},
                                EndCase{"handed to a forwarder", true, true}}) {
        base::Event destroyed{base::Event::ResetMode::Manual};
        std::uint64_t objectId = 0;
        std::uint64_t ticket = 0;
        auto tie = std::make_shared<SilentConnection>();
        {
            com::ComPtr<IUnknown> object;
            ASSERT_EQ(Watched::Create(destroyed).As(&object), S_OK);
            ExportWithTicket(object.Get(), *tie, each.forwarded, objectId, ticket);
        }
        ConnectionEnded(*tie);
        auto reader = std::make_shared<SilentConnection>();
        EXPECT_EQ(ClaimLocal(objectId, ticket, reader->Id()), each.claimableAfterEnd) << each.name;
        EXPECT_EQ(destroyed.Wait(0), !each.claimableAfterEnd) << each.name;
        ConnectionEnded(*reader);
        EXPECT_TRUE(destroyed.Wait(0)) << each.name << ": the reader's end releases what it held";
    }
}

TEST_F(ExportTableTest, AForwardedTicketLeftUnclaimedIsReleasedOnceItsGraceHasPassed)
{
    SetForwardedTicketGrace(std::chrono::milliseconds(1));
    base::Event destroyed{base::Event::ResetMode::Manual};
    std::uint64_t objectId = 0;
    std::uint64_t ticket = 0;
    auto forwarder = std::make_shared<SilentConnection>();
    {
        com::ComPtr<IUnknown> object;
        ASSERT_EQ(Watched::Create(destroyed).As(&object), S_OK);
        ExportWithTicket(object.Get(), *forwarder, true, objectId, ticket);
    }
    ConnectionEnded(*forwarder);
    EXPECT_TRUE(destroyed.Wait(kGuardMs)) << "the orphaned ticket was released";
    auto reader = std::make_shared<SilentConnection>();
    EXPECT_FALSE(ClaimLocal(objectId, ticket, reader->Id())) << "a claim after the grace finds nothing";
}

} // namespace
