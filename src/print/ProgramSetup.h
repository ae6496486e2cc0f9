#pragma once

// What both of tessavo-print's programs do first: Qt's own notices stay
// off standard error (it carries only the program's one line about what
// failed), and numbers and the language follow the desktop. SetUpMessages
// comes before the application object, the rest after it.
void SetUpMessages();
void FollowTheDesktop();
