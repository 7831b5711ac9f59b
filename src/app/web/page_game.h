#pragma once
// `fangwick` in a browser page: the package is preloaded at /package, the data folder lives in the
// browser's storage at /data (read in before the game boots, written out after every save and when the
// page is hidden), and the page drives the frames. Natively the same path runs the window's loop.
#include <memory>
#include <string>

#include "app/headless/options.h"
#include "app/web/folder_changes.h"

namespace app {

class PatientLog;
class WindowGame;

class PageGame {
public:
    static constexpr const char* PACKAGE_DIR = "/package";
    static constexpr const char* DATA_DIR = "/data";

    // Folders the options leave empty are the page's (PACKAGE_DIR, DATA_DIR).
    explicit PageGame(HeadlessOptions options);
    ~PageGame();
    PageGame(const PageGame&) = delete;
    PageGame& operator=(const PageGame&) = delete;

    // Mounts the data folder; once it is read in, opens the window, boots the game and hands the frames to
    // the page. What goes wrong is logged in one line and told to the page ("failed").
    void start();

    // The game's state as the headless report gives it (JSON text); "null" before boot.
    std::string report() const;

private:
    void begin(bool storage_read);
    bool frame();

    HeadlessOptions _options;
    std::unique_ptr<WindowGame> _window;
    std::unique_ptr<FolderChanges> _saves;
    std::unique_ptr<PatientLog> _patients;  // for the report, as a headless run keeps it
    bool _running = false;
};

}  // namespace app
