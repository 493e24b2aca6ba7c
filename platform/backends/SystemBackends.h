// The one place where the program picks its implementations of the seams: the real ones of the
// backend the build chose. The toolkit is installed before main, by linking this place.
#pragma once

// Installs the real HTTP client, notification area and dialogs. The HTTP client waits for the
// router in the message loop, so this needs the application object (Application.Initialize).
void UseSystemBackends();
