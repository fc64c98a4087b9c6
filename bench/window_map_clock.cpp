// SPDX-License-Identifier: MIT
// Times a program of any toolkit to the moment the X server maps its first top-level window:
// the clock starts just before the program is started and stops at the MapNotify the server
// sends for a new child of the root window (no window manager runs on the benchmarks' virtual
// server, so the program's own window is that child). Then the program is ended with SIGTERM, and
// with SIGKILL if it has not ended a second later. A program that maps no window within ten
// seconds is killed, and the clock fails (a first start in a new session can hang on a service
// that never answers: gsimplecal's did).
// Prints the wall time and the processor time the program had used by then (every thread, from
// /proc), both in nanoseconds:
//   mapped WALL_NS CPU_NS
//   window_map_clock PROGRAM [ARGUMENT...]

#include <xcb/xcb.h>

#include <dirent.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>

namespace {

long long MonotonicNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000000000LL + now.tv_nsec;
}

// The time on a processor of every thread of the process so far (the first field of each
// thread's schedstat).
long long ProcessorNs(pid_t pid) {
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    DIR* folder = opendir(tasks.c_str());
    if (folder == nullptr) {
        return -1;
    }
    long long total = 0;
    while (const dirent* entry = readdir(folder)) {
        if (entry->d_name[0] == '.') {
            continue;
        }
        const std::string path = tasks + '/' + entry->d_name + "/schedstat";
        if (FILE* file = std::fopen(path.c_str(), "r")) {
            long long ns = 0;
            if (std::fscanf(file, "%lld", &ns) == 1) {
                total += ns;
            }
            std::fclose(file);
        }
    }
    closedir(folder);
    return total;
}

constexpr long long kMapLimitNs = 10'000'000'000LL;
constexpr long long kEndLimitNs = 1'000'000'000LL;

// Ends the program: SIGTERM, then SIGKILL once the limit has passed.
void End(pid_t child) {
    kill(child, SIGTERM);
    const long long deadline = MonotonicNs() + kEndLimitNs;
    int status = 0;
    while (waitpid(child, &status, WNOHANG) == 0) {
        if (MonotonicNs() > deadline) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            return;
        }
        usleep(10'000);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: window_map_clock PROGRAM [ARGUMENT...]\n");
        return 2;
    }
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection) != 0) {
        std::fprintf(stderr, "window_map_clock: no X display\n");
        return 1;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &mask);
    // A round trip: the selection holds before the program starts.
    free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));

    const long long start = MonotonicNs();
    const pid_t child = fork();
    if (child == 0) {
        execvp(argv[1], argv + 1);
        _exit(127);
    }
    long long mappedAt = -1;
    long long processor = -1;
    pollfd server{xcb_get_file_descriptor(connection), POLLIN, 0};
    while (mappedAt < 0 && MonotonicNs() - start < kMapLimitNs) {
        xcb_generic_event_t* event = xcb_poll_for_event(connection);
        if (event == nullptr) {
            if (xcb_connection_has_error(connection) != 0) {
                break;
            }
            poll(&server, 1, 100);
            continue;
        }
        const std::unique_ptr<xcb_generic_event_t, decltype(&free)> owned(event, &free);
        if ((event->response_type & 0x7f) != XCB_MAP_NOTIFY) {
            continue;
        }
        const auto* map = reinterpret_cast<xcb_map_notify_event_t*>(event);
        if (map->event == root && map->override_redirect == 0) {
            mappedAt = MonotonicNs();
            processor = ProcessorNs(child);
        }
    }
    End(child);
    xcb_disconnect(connection);
    if (mappedAt < 0) {
        std::fprintf(stderr, "window_map_clock: %s mapped no window\n", argv[1]);
        return 1;
    }
    std::printf("mapped %lld %lld\n", mappedAt - start, processor);
    return 0;
}
