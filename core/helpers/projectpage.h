#pragma once
// What the main window calls on each of its pages as the project's life goes
// on. Set_All_Reset and Set_All_OK call every page in the order of the tabs,
// so the order the program keeps stands in one place; a page overrides what
// it has to do.

class ProjectPage {
public:
    // The open map is closed or about to be replaced: the page shows none.
    virtual void projectReset() {}
    // A map has been loaded and the frame shows it: the page shows it too.
    virtual void projectOpened() {}

protected:
    ~ProjectPage() = default;
};
