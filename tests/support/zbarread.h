#pragma once

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>

#include "platform/pixels/pixelbuffer.h"

// What Debian's zbarimg (zbar-tools) reads off a picture: every pixel as a
// grey level (its green byte), saved as a PGM in `folder`; the text of the
// one code it finds, or empty. `zbarimg` is the program's path.
namespace vlnoska::test {

inline std::string ZbarRead(const std::string& zbarimg, const PixelBuffer& picture, const std::string& folder,
                            const std::string& name)
{
    const std::string path = folder + "/" + name + ".pgm";
    {
        std::ofstream out(path, std::ios::binary);
        out << "P5\n" << picture.Width() << ' ' << picture.Height() << "\n255\n";
        for (const std::uint32_t pixel : picture.Pixels())
            out.put(static_cast<char>((pixel >> 8) & 0xFFu));
    }
    // zbarimg complains of a missing system bus on stderr; only its output counts.
    const std::string command = zbarimg + " --raw -q '" + path + "' 2>/dev/null";
    std::FILE* pipe = popen(command.c_str(), "r");
    std::string text;
    if (pipe != nullptr) {
        char buffer[4096];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
            text.append(buffer, n);
        pclose(pipe);
    }
    std::remove(path.c_str());
    if (!text.empty() && text.back() == '\n')
        text.pop_back();
    return text;
}

} // namespace vlnoska::test
