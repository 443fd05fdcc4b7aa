// One rule for every host's command line: "--" ends the options. Each argument after it is an
// operand even when it begins with "-", so that a file named "--version.pdf" or "-o" can be
// given. The hosts read their arguments each in their own way, all taking an argument that
// begins with "-" for an option; so the rule is applied before they read them: the "--" goes,
// and each later argument that begins with "-" (but "-" alone, standard input) becomes the
// same path written "./ARGUMENT", which no host takes for an option.
#pragma once

namespace hostio {

// Rewrites argc and argv in place as above; the new texts live as long as the process.
void EndOptionsAtDoubleDash(int& argc, char** argv);

}  // namespace hostio
