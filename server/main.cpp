// vuvidu-server: the game server and portal as a stand-alone service.
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "server/Server.h"
#include "server/config/Settings.h"
#include "server/util/Log.h"

namespace {

// A volatile sig_atomic_t is a type a signal handler may write; the handler does nothing else, and
// the loop in main polls it.
volatile std::sig_atomic_t gStop = 0;
void onSignal(int) { gStop = 1; }

// What the asset generator made for the server (the contest content, the pictures of the default
// settings): installed beside the program (PREFIX/bin and PREFIX/share/vuvidu-nupa/NAME), else in
// the build's asset folder.
std::string generatedFolder(const char* name, const char* built) {
    namespace fs = std::filesystem;
    // With an error code, the file system calls below report failure instead of throwing, and each
    // failure leads to the build folder.
    std::error_code ec;
    // The link names the running program itself, so the result depends neither on the working
    // folder nor on how the program was called.
    const auto self = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        // The first parent_path drops the program's name, the second its folder:
        // /opt/x/bin/vuvidu-server gives /opt/x, and with "contest" the result is
        // /opt/x/share/vuvidu-nupa/contest.
        const auto installed = self.parent_path().parent_path() / "share" / "vuvidu-nupa" / name;
        if (fs::is_directory(installed, ec)) return installed.string();
    }
    // The build path is returned without a check that it exists.
    return built;
}

// Shared by main and the help text, so the help names the same folder the server is given.
std::string generatedContent() { return generatedFolder("contest", VN_BUILD_CONTEST_DIR); }

// The text is written in two parts because the content folder between them is known only at run
// time. It goes to stdout when asked for and to stderr after an unknown option.
void usage(FILE* out) {
    std::fputs(
        "usage: vuvidu-server [options]\n"
        "  --data-dir DIR         data folder (database, pictures, content); default .\n"
        "  --db URL               database: a SQLite file path (default DIR/server.db) or postgresql://...\n"
        "  --settings FILE        settings file (default DIR/settings.json when present)\n"
        "  --content-dir DIR      contest archives and helper pictures (default: the setting\n"
        "                         server.content_dir, else DIR/content, else while DIR/content holds\n"
        "                         no file the contest content generated with this program)\n"
        "  --game-listen H:P      game host address (default 127.0.0.1:0, 0 = any free port)\n"
        "  --portal-listen H:P    portal address (default 127.0.0.1:0)\n"
        "  --log-level LEVEL      debug, info, warn, error or off (default info)\n"
        "  --print-settings       write the built-in default settings and exit\n"
        "  --help                 this text\n"
        "The first two lines of output are \"game http://HOST:PORT\" and \"portal http://HOST:PORT\".\n"
        "Content: the archives present in the content folder make the content list of game info;\n"
        "  the generated contest content lies in ",
        out);
    std::fputs(generatedContent().c_str(), out);
    std::fputs(
        ".\n"
        "Offerwall credits: off until server.offerwall_credit_key holds a key of at least 32\n"
        "  characters; the network then sends it in the X-Credit-Key header, from any address, and\n"
        "  names the player by \"uid\", the id derived from the customer number (never the number).\n"
        "Durability: the setting store.sqlite_synchronous is FULL by default, so an acknowledged write\n"
        "  survives a power loss; NORMAL (what the game's embedded server uses) is faster and survives\n"
        "  a killed process only. PostgreSQL keeps its own durability settings.\n"
        "\n"
        "Sizing (settings file, section \"server\"; both hosts share these threads):\n"
        "  io_threads         event-loop threads that carry every connection's I/O, each with a loop\n"
        "                     of its own (default 0: two a core, 2 to 32). Idle and kept-alive\n"
        "                     connections cost no thread. A request runs on the thread that read it\n"
        "                     while another stays free, and holds that thread's other connections.\n"
        "  worker_threads     threads that take the requests beyond those (default 0: 16); the rest\n"
        "                     wait their turn. Keep io_threads - 1 + worker_threads at or below the\n"
        "                     PostgreSQL connections the server may open (48); SQLite writers\n"
        "                     waiting together share one commit.\n"
        "  accept_backlog     connections the kernel queues before they are accepted (default 1024;\n"
        "                     the kernel's net.core.somaxconn caps it).\n"
        "  idle_timeout_s     a kept-alive connection with no request is closed after this (default 60)\n"
        "  stop_drain_s       on SIGTERM or SIGINT the server stops accepting, finishes and answers\n"
        "                     what is queued for at most this long (default 5), answers the rest and\n"
        "                     any later request 503, then exits 0\n"
        "  header_timeout_s   a request's header must arrive within this (default 10)\n"
        "  body_timeout_s     its body must arrive, and the reply be taken, within this (default 30)\n"
        "  max_body_bytes     largest request body of the action and portal pages (default 262144);\n"
        "                     uploads allow max_upload_bytes plus 16 KiB of form fields.\n",
        out);
}

} // namespace

int main(int argc, char** argv) {
    srv::ServerOptions opt;
    // Both generated folders are set before the options are read and have no option of their own;
    // --content-dir fills a separate field.
    opt.generatedContentDir = generatedContent();
    opt.generatedPortalDir = generatedFolder("portal", VN_BUILD_PORTAL_DIR);
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Takes the next argument as the option's value. It advances the loop's own index, so the
        // loop does not read the value as an option; an option at the end of the line exits with
        // 2.
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "vuvidu-server: %s needs a value\n", a.c_str());
                std::exit(2);
            }
            out = argv[++i];
        };
        // Options act in the order given, so --help and --print-settings end the program at once
        // and whatever follows them is not looked at.
        if (a == "--help" || a == "-h") {
            usage(stdout);
            return 0;
        } else if (a == "--print-settings") {
            // Prints the defaults alone; a settings file named earlier on the line has no effect
            // on them.
            std::puts(srv::Settings::defaults().dump(2).c_str());
            return 0;
        } else if (a == "--data-dir") value(opt.dataDir);
        else if (a == "--db") value(opt.dbUrl);
        else if (a == "--settings") value(opt.settingsFile);
        else if (a == "--content-dir") value(opt.contentDir);
        else if (a == "--game-listen") value(opt.gameListen);
        else if (a == "--portal-listen") value(opt.portalListen);
        else if (a == "--log-level") {
            std::string level;
            value(level);
            // An unknown level ends the program with 2, like other command line errors, rather
            // than falling back to a default.
            auto l = srv::parseLogLevel(level);
            if (!l) {
                std::fprintf(stderr, "vuvidu-server: unknown log level %s\n", level.c_str());
                return 2;
            }
            // Takes effect at once, before the server is created, so its start is already logged
            // at this level.
            srv::setLogLevel(*l);
        } else {
            std::fprintf(stderr, "vuvidu-server: unknown option %s\n", a.c_str());
            usage(stderr);
            return 2;
        }
    }

    // The braces zero the structure, so sa_flags is 0 and the handler is called in its
    // one-argument form.
    struct sigaction sa {};
    sa.sa_handler = onSignal;
    sigemptyset(&sa.sa_mask);
    // The handlers are in place before the server starts: a signal during the start sets gStop,
    // the waiting loop then ends at once and the normal stop runs.
    sigaction(SIGINT, &sa, nullptr);
    sigaction(SIGTERM, &sa, nullptr);
    // Writing to a connection the peer has closed raises SIGPIPE, which by default ends the
    // process. Ignored, it leaves the write to fail with an error the caller can handle.
    std::signal(SIGPIPE, SIG_IGN);

    srv::Server server(opt);
    std::string error;
    // A failed start exits with 1, which keeps it apart from the 2 of a command line error.
    if (!server.start(&error)) {
        std::fprintf(stderr, "vuvidu-server: %s\n", error.c_str());
        return 1;
    }
    // Printed only after the start, because with port 0 the real port is not known earlier.
    // Nothing else in main writes to stdout before these two lines.
    std::printf("game %s\nportal %s\n", server.gameUrl().c_str(), server.portalUrl().c_str());
    // Stdout is fully buffered when it is a pipe or file; without the flush a parent process
    // waiting for the addresses would not see them while the server runs.
    std::fflush(stdout);
    while (!gStop) usleep(50 * 1000);
    srv::logInfo("stopping");
    // Runs on the main thread and not in the signal handler, where taking locks or joining threads
    // is not allowed.
    server.stop();
    return 0;
}
