// Stand-in for the questionnaire reader Pelmorix: "Pelmorix <pdf> <json>". The "PDF" a test hands it says
// what to do in its first line:
//   JSON        write the rest of the file to <json> and end with 0
//   SLOW <ms>   write the rest of the file to <json>, then wait ms milliseconds and end with 0
//   LATE        leave a child behind that keeps writing the rest of the file to <json> for ten seconds,
//               then never end
//   EXIT <n>    end with code n, writing the rest of the file to standard error
//   NOTHING     end with 0, writing nothing
//   HANG        never end
//   CRASH       end by a signal
// Every run appends its arguments to "Pelmorix.log" beside the program: the count, a newline, then each
// argument followed by a zero byte, then a newline.
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <thread>

int main(int argc, char** argv)
{
    const std::filesystem::path slozka = std::filesystem::read_symlink("/proc/self/exe").parent_path();
    {
        std::ofstream log(slozka / "Pelmorix.log", std::ios::binary | std::ios::app);
        log << (argc - 1) << '\n';
        for (int i = 1; i < argc; ++i)
            log << argv[i] << '\0';
        log << '\n';
    }
    if (argc != 3)
        return 64;
    std::ifstream pdf(argv[1], std::ios::binary);
    if (!pdf)
        return 66;
    const std::string obsah((std::istreambuf_iterator<char>(pdf)), std::istreambuf_iterator<char>());
    const std::size_t konecRadku = obsah.find('\n');
    const std::string prikaz = obsah.substr(0, konecRadku);
    const std::string zbytek = konecRadku == std::string::npos ? std::string() : obsah.substr(konecRadku + 1);

    const auto zapisJSON = [&] {
        std::ofstream json(argv[2], std::ios::binary | std::ios::trunc);
        json << zbytek;
        return static_cast<bool>(json);
    };
    if (prikaz == "JSON")
        return zapisJSON() ? 0 : 73;
    if (prikaz.rfind("SLOW ", 0) == 0) {
        if (!zapisJSON())
            return 73;
        std::this_thread::sleep_for(std::chrono::milliseconds(std::atoi(prikaz.c_str() + 5)));
        return 0;
    }
    if (prikaz == "LATE") {
        if (::fork() == 0) {
            const auto konec = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            while (std::chrono::steady_clock::now() < konec) {
                zapisJSON();
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
            std::_Exit(0);
        }
        for (;;)
            std::this_thread::sleep_for(std::chrono::seconds(1));
    }
    if (prikaz.rfind("EXIT ", 0) == 0) {
        std::cerr << zbytek;
        return std::atoi(prikaz.c_str() + 5);
    }
    if (prikaz == "NOTHING")
        return 0;
    if (prikaz == "HANG") {
        for (;;)
            std::this_thread::sleep_for(std::chrono::seconds(1));
    }
    if (prikaz == "CRASH")
        std::abort();
    return 65;
}
