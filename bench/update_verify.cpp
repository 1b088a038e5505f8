// The self-update's download path: checking an "ED" signature (BLAKE2b-512 of the file, then
// Ed25519) of a 100 MiB program file, and the peak memory a download of 100 MiB from a
// loopback peer adds (the body is kept once, in an allocation of its declared length).
// Targets: verification under 0.5 s; the download's peak under 1.2 times the file.

#include <array>
#include <cstdio>
#include <string>
#include <thread>

#include <benchmark/benchmark.h>
#include <httplib.h>

#include <sodium.h>

#include "app_update/minisign_text.hpp"
#include "app_update/release_download.hpp"
#include "app_update/update_signature.hpp"
#include "support/process_memory.hpp"
#include "support/summary_reporter.hpp"
#include "text/base64.hpp"

namespace {

using zuv::text::encode_base64;

constexpr std::size_t file_size = 100 * 1024 * 1024;
constexpr char version[] = "1.0.0";

// The size is passed along because key, signature and hash bytes may hold zeros, at which a plain
// C string would end.
std::string as_text(const unsigned char* bytes, std::size_t size) {
    return {reinterpret_cast<const char*>(bytes), size};
}

// A key pair made for this run, and a release signed with it as minisign does.
struct SignedRelease {
    // Random bytes, file_size of them; the loopback peer sends them straight from this string.
    std::string bytes;
    std::string publicKey; // the setting's form
    std::string signature; // the manifest's form
};

// Needs sodium_init first. Both texts are encoded twice: the key or signature line is base64
// inside the text, and the whole text is base64 again.
SignedRelease signed_release() {
    SignedRelease release{.bytes = std::string(file_size, '\0'), .publicKey = {}, .signature = {}};
    randombytes_buf(release.bytes.data(), release.bytes.size());
    std::array<unsigned char, crypto_sign_PUBLICKEYBYTES> pk{};
    std::array<unsigned char, crypto_sign_SECRETKEYBYTES> sk{};
    crypto_sign_keypair(pk.data(), sk.data());
    const std::string key_id = "benchkey";

    // The inner line holds 42 bytes: "Ed", the 8 of key_id and the 32 of the public key. The
    // signature repeats the same key_id.
    release.publicKey =
        encode_base64("untrusted comment: minisign public key bench\n" +
                      encode_base64("Ed" + key_id + as_text(pk.data(), pk.size())) + "\n");
    // The signature covers this 64-byte BLAKE2b hash, not the file itself; the "ED" in the
    // signature line says so, where "Ed" would mean the plain form.
    std::array<unsigned char, crypto_generichash_BYTES_MAX> hash{};
    crypto_generichash(hash.data(), hash.size(),
                       reinterpret_cast<const unsigned char*>(release.bytes.data()),
                       release.bytes.size(), nullptr, 0);
    std::array<unsigned char, crypto_sign_BYTES> signature{};
    crypto_sign_detached(signature.data(), nullptr, hash.data(), hash.size(), sk.data());
    const std::string comment = std::string("version:") + version;
    // The second signature covers the first one's 64 bytes followed by the comment
    // "version:1.0.0", without the "trusted comment: " label. Changing either the comment or the
    // first signature therefore breaks it.
    const std::string global_message = as_text(signature.data(), signature.size()) + comment;
    std::array<unsigned char, crypto_sign_BYTES> global{};
    crypto_sign_detached(global.data(), nullptr,
                         reinterpret_cast<const unsigned char*>(global_message.data()),
                         global_message.size(), sk.data());
    release.signature =
        encode_base64("untrusted comment: bench\n" +
                      encode_base64("ED" + key_id + as_text(signature.data(), signature.size())) +
                      "\ntrusted comment: " + comment + "\n" +
                      encode_base64(as_text(global.data(), global.size())) + "\n");
    return release;
}

// Made on the first call and shared from then on, so the key, the signatures and the served bytes
// belong together.
const SignedRelease& release() {
    static const SignedRelease made = signed_release();
    return made;
}

void BM_VerifyHashedSignature100MiB(benchmark::State& state) {
    const SignedRelease& signed_file = release();
    for (auto _ : state) {
        auto verdict = zuv::app_update::verify_update_signature(
            signed_file.publicKey, signed_file.signature, signed_file.bytes, version);
        // A refused signature ends the benchmark with its error, so a fast failure is not reported
        // as a verification time.
        if (!verdict) {
            state.SkipWithError(verdict.error().c_str());
            return;
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * file_size));
}
// MinTime adds "/min_time:2.000" to the reported name, which main looks up, and the unit makes the
// stored time milliseconds. Change either one together with main.
BENCHMARK(BM_VerifyHashedSignature100MiB)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The loopback peer serving the release file in 64 KiB pieces with its length.
class LoopbackPeer {
public:
    // The port is bound before the thread starts, so url() is complete once the constructor
    // returns.
    LoopbackPeer() {
        server_.Get("/release", [](const httplib::Request&, httplib::Response& response) {
            response.set_content_provider(
                file_size, "application/octet-stream",
                [](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                    // Called again with a growing offset until the declared length is sent:
                    // 104,857,600 bytes in pieces of at most 65,536 make 1600 full writes. Nothing
                    // is copied first, which matters because the peer's memory counts in the
                    // measured process.
                    return sink.write(release().bytes.data() + offset,
                                      std::min<std::size_t>(length, 65536));
                });
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // Waits for the server's loop, so that the destructor's stop() meets a running server.
        while (!server_.is_running()) {
            std::this_thread::yield();
        }
    }
    // stop() makes listen_after_bind return; the join must follow, since destroying a joinable
    // thread ends the program.
    ~LoopbackPeer() {
        server_.stop();
        thread_.join();
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/release"; }

private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
};

// What one download adds to the process's peak, the served file already resident.
std::size_t memory_added_by_download(const LoopbackPeer& peer) {
    const zuv::app_update::UpdateHandle handle{.version = version,
                                               .notes = std::nullopt,
                                               .manifest = {},
                                               .url = peer.url(),
                                               .signature = release().signature,
                                               .timeout = std::chrono::seconds(120)};
    // Drops the peak back to the present resident size, so that making the release does not count
    // as part of the download.
    zuv::bench::reset_peak();
    const std::size_t before = zuv::bench::status_bytes("VmRSS:");
    auto bytes = zuv::app_update::download_release(handle, release().publicKey, nullptr);
    const std::size_t peak = zuv::bench::status_bytes("VmHWM:");
    // The peak has been read by now, while the downloaded bytes were still held. A failure returns
    // 0, which main prints as MISSED.
    if (!bytes || bytes->size() != file_size) {
        std::fprintf(stderr, "download failed: %s\n", bytes ? "short" : bytes.error().c_str());
        return 0;
    }
    benchmark::DoNotOptimize(bytes->data());
    // The sizes are unsigned, so a peak below the start must become 0 instead of wrapping round.
    return peak > before ? peak - before : 0;
}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // Only a negative result is a failure; 1 means the library was already set up. It has to come
    // before release(), which draws random bytes and keys.
    if (sodium_init() < 0) {
        return 1;
    }
    (void)release();
    const LoopbackPeer peer;
    // Runs before the benchmarks, so nothing they leave resident is in the starting figure.
    const std::size_t added = memory_added_by_download(peer);

    zuv::bench::SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    std::printf("\n");
    // Absent when a command-line filter left the benchmark out; then no verification line is
    // printed.
    if (const auto found = reporter.times.find("BM_VerifyHashedSignature100MiB/min_time:2.000");
        found != reporter.times.end()) {
        std::printf("verification of a 100 MiB file: %.0f ms (target: under 500 ms) %s\n",
                    found->second, found->second < 500 ? "met" : "MISSED");
    }
    // 110 MiB added gives 1.10 and meets the target, 125 MiB gives 1.25 and misses it.
    const double ratio = static_cast<double>(added) / static_cast<double>(file_size);
    std::printf("download of 100 MiB: peak memory added %.1f MiB, %.2f times the file (target: "
                "under 1.2) %s\n",
                static_cast<double>(added) / (1024.0 * 1024.0), ratio,
                added > 0 && ratio < 1.2 ? "met" : "MISSED");
    benchmark::Shutdown();
    return 0;
}
