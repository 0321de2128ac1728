/*
 * Runs the network stream and listener against live peers on loopback: an echo thread in this
 * process, plain sockets and an openssl server. TEchoPeer serves a single connection and its
 * destructor waits for that to end, so a test connects and then sends "quit" or closes the stream
 * before the peer goes out of scope. The TLS tests steer which roots are trusted through
 * SSL_CERT_FILE, which belongs to the whole process, so they remove it when done.
 */
#include "Platform/Network/NetStream.h"

#include "Platform/System/Environment.h"
#include "Platform/Threads/Event.h"
#include "Support/Server.h"
#include "Support/Test.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <thread>

namespace Quillax::Test {
namespace {

using namespace std::chrono_literals;

/// A peer on loopback that answers each line with "echo " and the line, until it reads "quit".
class TEchoPeer {
public:
    TEchoPeer()
    {
        // Listening starts before the thread, so the port is known and a client can connect as
        // soon as the constructor returns.
        FListener.Listen("127.0.0.1");
        FThread = std::thread([this] { Serve(); });
    }
    // Waits for Serve to return, which takes a "quit" or a closed connection. Without the join,
    // destroying a running thread would end the process.
    ~TEchoPeer() { FThread.join(); }

    int Port() const { return FListener.Port(); }

private:
    void Serve()
    {
        TNetStream peer;
        FListener.Accept(peer, 10s);
        // ReadLine gives no value once the client has closed, which ends the loop like "quit"
        // does.
        while (const auto line = peer.ReadLine(10s)) {
            if (*line == "quit")
                return;
            // Leaves the client waiting for an answer that never comes, as the abort and deadline
            // tests need.
            if (*line == "silence")
                continue;
            peer.WriteLine("echo " + *line, 10s);
        }
    }

    TNetListener FListener;
    std::thread FThread;
};

TEST(NetStream, SendsAndReceivesLinesThroughTheTap)
{
    TEchoPeer peer;
    TNetStream stream;
    QStringList seen;
    std::uint64_t received = 0;
    // The tap has one callback for lines and one for byte counts. The sum of the received counts
    // must agree with the stream's own total.
    stream.SetTap({[&](TNetDirection direction, const QString& line) {
                       seen << (direction == TNetDirection::Sent ? "> " : "< ") + line;
                   },
                   [&](TNetDirection direction, std::uint64_t bytes) {
                       if (direction == TNetDirection::Received)
                           received += bytes;
                   }});
    stream.Connect("127.0.0.1", peer.Port(), 5s);
    // The third argument is what the tap sees in place of the line. The peer still gets the real
    // one, as its echo proves.
    stream.WriteLine("PASS secret", 5s, "PASS xxx");
    EXPECT_EQ(stream.ReadLine(5s), "echo PASS secret");
    stream.WriteLine("Grüße", 5s);
    EXPECT_EQ(stream.ReadLine(5s), "echo Grüße");
    stream.WriteLine("quit", 5s);
    // The peer closes after "quit", so the read gives no value instead of throwing, and the stream
    // then counts as closed.
    EXPECT_EQ(stream.ReadLine(5s), std::nullopt);
    EXPECT_EQ(seen, QStringList({"> PASS xxx", "< echo PASS secret", "> Grüße", "< echo Grüße", "> quit"}));
    EXPECT_EQ(received, stream.BytesReceived());
    EXPECT_EQ(stream.PeerAddress(), "127.0.0.1");
    EXPECT_FALSE(stream.IsOpen());
}

TEST(NetStream, RefusesALineThatWouldStartAnotherCommand)
{
    TEchoPeer peer;
    TNetStream stream;
    stream.Connect("127.0.0.1", peer.Port(), 5s);
    // A line break inside the text would reach the peer as two commands, "USER a" and "DELE x".
    for (const QString& line : {QString("USER a\r\nDELE x"), QString("USER a\nb"), QString("a") + QChar(0) + "b"})
        EXPECT_THROW(stream.WriteLine(line, 5s), ENetRefused) << line.toStdString();
    stream.WriteLine("ping", 5s);
    EXPECT_EQ(stream.ReadLine(5s), "echo ping"); // The refused lines sent nothing.
    stream.WriteLine("quit", 5s);
}

TEST(NetStream, RefusesPortsOutsideTheRangeBeforeConnecting)
{
    TNetStream stream;
    for (const std::int64_t port : {std::int64_t(0), std::int64_t(-1), std::int64_t(65536), std::int64_t(70000)})
        EXPECT_THROW(stream.Connect("127.0.0.1", int(port), 1s), ENetRefused);
    // Cut to 32 bits this number would be 21, a valid port, so the range must be checked on the
    // wide value.
    EXPECT_THROW(CheckedPort(4294967296 + 21), ENetRefused);
    EXPECT_EQ(CheckedPort(65535), 65535);
}

TEST(NetStream, ReportsARefusedConnection)
{
    // Holds a port number on which nothing listens.
    const TPort closed;
    TNetStream stream;
    try {
        stream.Connect("127.0.0.1", closed.Number(), 5s);
        FAIL() << "connected";
    } catch (const ENetError& error) {
        EXPECT_EQ(error.Message(), "Connection refused");
    }
}

TEST(NetStream, AnAbortOrAStopEndsABlockedReadAtOnce)
{
    for (const bool byEvent : {false, true}) {
        TEchoPeer peer;
        TNetStream stream;
        TEvent stop;
        stream.SetStopEvents(&stop);
        stream.Connect("127.0.0.1", peer.Port(), 5s);
        stream.WriteLine("silence", 5s);
        // The pause lets the read below block first, so that a wait already under way is what gets
        // ended.
        std::thread stopper([&] {
            std::this_thread::sleep_for(100ms);
            byEvent ? stop.Set() : stream.Abort();
        });
        // With no deadline, only the stop event or the abort can end this read.
        EXPECT_THROW(stream.ReadLine(Infinite), ENetAborted);
        stopper.join();
        // The abort lasts: until the stream is closed, further calls fail too.
        EXPECT_THROW(stream.WriteLine("more", 5s), ENetAborted);
        // The event stays set until it is reset, and would otherwise stop the new connection as
        // well.
        stop.Reset();
        stream.Close();
        // The peer accepts only once, but its listener is still open, so the system completes this
        // connection from the queue.
        stream.Connect("127.0.0.1", peer.Port(), 5s); // A closed stream forgets the abort, and the peer ends.
        stream.WriteLine("quit", 5s);
    }
}

TEST(NetStream, ADeadlineEndsAWaitWithATimeOut)
{
    TEchoPeer peer;
    TNetStream stream;
    stream.Connect("127.0.0.1", peer.Port(), 5s);
    stream.WriteLine("silence", 5s);
    // Unlike an abort, a timeout leaves the stream open and usable, so "quit" can still be sent.
    EXPECT_THROW(stream.ReadLine(50ms), ENetTimeout);
    EXPECT_TRUE(stream.IsOpen());
    stream.WriteLine("quit", 5s);
}

/// A connection from another loopback address, as a stranger would make to an FTP data port.
int ConnectFrom(const char* source, int port)
{
    // The caller owns the returned socket and must close it. The checks here are EXPECT because
    // ASSERT cannot be used in a function that returns a value.
    const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    inet_pton(AF_INET, source, &address.sin_addr);
    // The port in the zeroed address is 0, so the system picks one and only the source address is
    // fixed.
    EXPECT_EQ(::bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
    address.sin_port = htons(std::uint16_t(port));
    EXPECT_EQ(::connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    return socket;
}

TEST(NetStream, AListenerTakesOnlyTheExpectedPeer)
{
    TNetListener listener;
    listener.Listen("127.0.0.1");
    // The stranger connects first and so stands ahead in the queue. Accept must pass over it to
    // reach the expected peer.
    const int stranger = ConnectFrom("127.0.0.2", listener.Port());
    ::send(stranger, "stranger\r\n", 10, MSG_NOSIGNAL);
    TNetStream expected;
    expected.Connect("127.0.0.1", listener.Port(), 5s);
    expected.WriteLine("expected", 5s);
    TNetStream accepted;
    listener.Accept(accepted, 5s, "127.0.0.1");
    EXPECT_EQ(accepted.ReadLine(5s), "expected");
    ::close(stranger);
    TNetStream none;
    // No further connection from the expected address is waiting, so the accept runs out its 100
    // ms.
    EXPECT_THROW(listener.Accept(none, 100ms, "127.0.0.1"), ENetTimeout);
}

/// `openssl s_server` on a fresh certificate for 127.0.0.1, answering with what it receives.
class TTlsPeer {
public:
    // With -rev the server sends each line back reversed, so "abc" returns as "cba".
    explicit TTlsPeer(const QString& options = {})
        : FServer("openssl s_server -quiet -rev -accept 127.0.0.1:" + FPort.Text() + " -cert " + FCertificate.File() +
                      " -key " + FCertificate.KeyFile() + " " + options,
                  FPort)
    {}

    int Port() const { return FPort.Number(); }
    const TCertificate& Certificate() const { return FCertificate; }

private:
    // The order matters: members are built as declared, and the server's command line needs the
    // port and the certificate. Destruction runs the other way, so the server goes first.
    TPort FPort;
    TCertificate FCertificate;
    TServer FServer;
};

// Sets only the host name and leaves the checks at their defaults.
TTlsOptions TrustingOptions(const QString& host)
{
    TTlsOptions options;
    options.HostName = host;
    return options;
}

TEST(NetStream, TlsChecksTheChainAndTheHostName)
{
    const TTlsPeer peer;
    TEnvironment::Set("SSL_CERT_FILE", peer.Certificate().File());
    {
        TNetStream stream;
        stream.Connect("127.0.0.1", peer.Port(), 5s);
        stream.StartTls(TrustingOptions("127.0.0.1"), 5s);
        EXPECT_TRUE(stream.IsTls());
        stream.WriteLine("abc", 5s);
        EXPECT_EQ(stream.ReadLine(5s), "cba");
    }
    {
        TNetStream stream;
        stream.Connect("127.0.0.1", peer.Port(), 5s);
        EXPECT_THROW(stream.StartTls(TrustingOptions("files.example.com"), 5s), ENetError);
    }
    TEnvironment::Remove("SSL_CERT_FILE");
    {
        TNetStream stream;
        stream.Connect("127.0.0.1", peer.Port(), 5s);
        EXPECT_THROW(stream.StartTls(TrustingOptions("127.0.0.1"), 5s), ENetError); // Untrusted.
    }
    {
        TNetStream stream;
        stream.Connect("127.0.0.1", peer.Port(), 5s);
        TTlsOptions options = TrustingOptions("files.example.com");
        // With this option the handshake succeeds although the root is no longer trusted and the
        // host name does not match.
        options.AcceptSelfSigned = true;
        stream.StartTls(options, 5s);
        stream.WriteLine("xyz", 5s);
        EXPECT_EQ(stream.ReadLine(5s), "zyx");
    }
}

TEST(NetStream, TlsReadsTheRootsAgainOnceTheBundleThatAddsThemChanges)
{
    const TTlsPeer peer;
    const TCertificate stranger;
    const TScratchFolder trust;
    const std::filesystem::path bundle = (trust / "roots.pem").toStdString();
    // Set once for all steps, so only the content behind the name changes.
    TEnvironment::Set("SSL_CERT_FILE", trust / "roots.pem");
    const auto connects = [&] {
        TNetStream stream;
        stream.Connect("127.0.0.1", peer.Port(), 5s);
        try {
            stream.StartTls(TrustingOptions("127.0.0.1"), 5s);
        } catch (const ENetError&) {
            return false;
        }
        return true;
    };
    // The same name each time, as where an administrator replaces the bundle while the process runs on. Each step
    // adds a blank line, so that the sizes differ where the clock that stamps files has not moved between two steps.
    int step = 0;
    // Going back to the stranger's certificate in the third step shows that an earlier root is
    // dropped, not just that new ones are added.
    for (const auto& [roots, trusted] :
         {std::pair{&stranger, false}, {&peer.Certificate(), true}, {&stranger, false}}) {
        std::filesystem::copy_file(roots->File().toStdString(), bundle,
                                   std::filesystem::copy_options::overwrite_existing);
        // The copy replaces the whole file each time, so the three bundles end in 1, 2 and 3 added
        // line breaks.
        std::ofstream(bundle, std::ios::app) << std::string(++step, '\n');
        EXPECT_EQ(connects(), trusted);
    }
    TEnvironment::Remove("SSL_CERT_FILE");
}

TEST(NetStream, TlsOffersExactlyTheVersionsOfTheSet)
{
    // The server speaks TLS 1.0 only. OpenSSL bars that version at its higher security levels,
    // hence level 0.
    const TTlsPeer peer("-tls1 -cipher DEFAULT:@SECLEVEL=0");
    TTlsOptions options = TrustingOptions("127.0.0.1");
    // Takes trust out of the question, so that the version alone decides the outcome.
    options.AcceptSelfSigned = true;
    {
        TNetStream stream;
        stream.Connect("127.0.0.1", peer.Port(), 5s);
        EXPECT_THROW(stream.StartTls(options, 5s), ENetError); // 1.2 and 1.3 only.
    }
    options.Versions = {TTlsVersion::Tls10};
    TNetStream stream;
    stream.Connect("127.0.0.1", peer.Port(), 5s);
    stream.StartTls(options, 5s);
    // The space after "TLSv1" keeps "TLSv1.2" and "TLSv1.3" from matching.
    EXPECT_TRUE(stream.TlsDescription().startsWith("TLSv1 ")) << stream.TlsDescription().toStdString();
}

} // namespace
} // namespace Quillax::Test
