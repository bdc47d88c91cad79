/*
 * Lets one process per tag own a file lock and answer later ones over a local socket. The lock
 * alone decides who is first; the socket only carries requests. TryBecomeFirst takes the lock,
 * then listens, and each connection goes to Serve, which runs the request on target_ and sends
 * back the window state. AskFirst is the other end: it blocks while it connects, sends one request
 * and collects the answer. Both ends check that the peer belongs to the same user.
 */
#include "platform/ui/SingleInstance.h"

#include "platform/com/Channel.h"
#include "platform/ui/Guard.h"
#include "platform/ui/RuntimeFile.h"

#include <QLocalSocket>

#include <cerrno>
#include <fcntl.h>
#include <system_error>
#include <unistd.h>

namespace ui {

namespace {

constexpr const char* kFolder = "instances";

// Takes the tag's hold when no living process has it: an exclusive lock that the system
// drops with its process.
bool TakeHold(int descriptor)
{
    // Zeroed start and length make the lock cover the whole file, and open-file-description locks
    // need the process id field to be 0. Such a lock belongs to this opening of the file, so a
    // second SingleInstance in the same process is refused too.
    struct flock request {};
    request.l_type = F_WRLCK;
    request.l_whence = SEEK_SET;
    if (::fcntl(descriptor, F_OFD_SETLK, &request) == 0) {
        return true;
    }
    // These two codes mean that another holder has the lock; any other is a real failure.
    if (errno != EAGAIN && errno != EACCES) {
        throw std::system_error(errno, std::generic_category(), "ui::SingleInstance: the tag's hold cannot be taken");
    }
    return false;
}

} // namespace

SingleInstance::SingleInstance(std::string_view tag)
    : lockFile_(RuntimeFile(kFolder, "hold-", tag)), socketFile_(RuntimeFile(kFolder, "activate-", tag))
{
    connect(&server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = server_.nextPendingConnection()) {
            Serve(socket);
        }
    });
}

SingleInstance::~SingleInstance()
{
    // The channel closes before the lock is released. The other way round, a new first instance
    // could already be listening on the same path when this close removes the socket file.
    server_.close();
    if (lockDescriptor_ >= 0) {
        ::close(lockDescriptor_);
    }
}

bool SingleInstance::TryBecomeFirst(ActivationTarget& target)
{
    const int descriptor = ::open(lockFile_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (descriptor < 0) {
        throw std::system_error(errno, std::generic_category(), "ui::SingleInstance: the tag's file cannot be opened");
    }
    if (!TakeHold(descriptor)) {
        ::close(descriptor);
        return false;
    }
    lockDescriptor_ = descriptor;
    target_ = &target;
    // A process that died leaves its socket file behind, and listen would fail on it. Only the
    // holder of the lock may remove it, since otherwise a running instance would lose its channel.
    QLocalServer::removeServer(QString::fromStdString(socketFile_.string()));
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    if (!server_.listen(QString::fromStdString(socketFile_.string()))) {
        throw std::system_error(EADDRINUSE, std::generic_category(), "ui::SingleInstance: the channel cannot listen");
    }
    return true;
}

// One request per connection: a peer of this user sends one request and gets the window's
// state; anything else is cut off.
void SingleInstance::Serve(QLocalSocket* socket)
{
    // Connected before the peer check, so that a refused socket is deleted as well.
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    if (!com::detail::PeerIsThisUser(static_cast<int>(socket->socketDescriptor()))) {
        socket->abort();
        return;
    }
    connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
        // A request may arrive in pieces; the bytes stay buffered until enough are there.
        if (socket->bytesAvailable() < static_cast<qint64>(kActivationRequestSize)) {
            return;
        }
        const QByteArray bytes = socket->readAll();
        const auto request = DecodeRequest(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
        if (!request) {
            socket->abort();
            return;
        }
        std::string answer;
        RunGuarded([&] {
            // The state is taken after the activation, so the answer shows its effect; QueryState
            // leaves the window as it is.
            if (*request != ActivationRequest::QueryState) {
                target_->Activate(*request);
            }
            answer = EncodeState(target_->State());
        });
        socket->write(answer.data(), static_cast<qint64>(answer.size()));
        // Closes only after the pending answer has been written.
        socket->disconnectFromServer();
    });
}

std::optional<WindowState> SingleInstance::AskFirst(std::string_view tag, ActivationRequest request, int timeoutMs)
{
    QLocalSocket socket;
    socket.connectToServer(QString::fromStdString(RuntimeFile(kFolder, "activate-", tag).string()));
    if (!socket.waitForConnected(timeoutMs) || !com::detail::PeerIsThisUser(static_cast<int>(socket.socketDescriptor()))) {
        return std::nullopt;
    }
    const std::string bytes = EncodeRequest(request);
    socket.write(bytes.data(), static_cast<qint64>(bytes.size()));
    QByteArray answer;
    // Ends on a full answer, a lost connection or a timeout. timeoutMs bounds each wait
    // separately, not the whole exchange.
    while (answer.size() < static_cast<qsizetype>(kWindowStateSize) && socket.waitForReadyRead(timeoutMs)) {
        answer += socket.readAll();
    }
    return DecodeState(std::string_view(answer.constData(), static_cast<std::size_t>(answer.size())));
}

} // namespace ui
