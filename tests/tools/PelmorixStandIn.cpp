// Stand-in for the questionnaire reader Pelmorix: "Pelmorix <pdf> <json>". The "PDF" a test hands it says
// what to do in its first line:
//   JSON        write the rest of the file to <json> and end with 0
//   EXIT <n>    end with code n, writing the rest of the file to standard error
//   NOTHING     end with 0, writing nothing
//   HANG        never end
//   CRASH       end by a signal
// Every run appends its arguments to "Pelmorix.log" beside the program: the count, a newline, then each
// argument followed by a zero byte, then a newline.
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

    if (prikaz == "JSON") {
        std::ofstream json(argv[2], std::ios::binary | std::ios::trunc);
        json << zbytek;
        return json ? 0 : 73;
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
