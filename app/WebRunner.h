#pragma once
// The game in a web page: the session on the page's canvas, stepped on the browser's animation
// frames, its data folder in IndexedDB. The address's query (PageOptions.h) turns it into a test
// run that reports the same summary line as a headless run.

namespace app {

// Starts the page's frame loop and returns; the browser calls the frames from then on.
void StartWebPage();

}  // namespace app
