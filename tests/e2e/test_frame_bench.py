"""The program's own frame timing in test mode: the timed frames' report,
and with FRAMBECK_FRAME_COUNTS the driver's counts per frame beside it; with
FRAMBECK_FRAME_SHOT the last frame's picture, its header in plain digits
under any locale."""
import os
import sys

import frambeck_e2e as e2e

BUILT_ROOT = sys.argv[1]


def bench_run(root, name, counts, more_env=None):
    """Runs 3 warm-up and 5 timed frames of the main view with a new aircraft;
    (report text, counts text or None)."""
    report = os.path.join(root.tmp, name + "_report")
    extra = {"FRAMBECK_FRAME_BENCH": "0 3 5 %s" % report}
    extra.update(more_env or {})
    counts_path = os.path.join(root.tmp, name + "_counts")
    if counts:
        extra["FRAMBECK_FRAME_COUNTS"] = counts_path
    p = e2e.start(root, ["--fps_test=1"], extra_env=extra)
    rc, _, err = e2e.communicate(p)
    assert rc == 0, (rc, err[-2000:])
    with open(report) as f:
        text = f.read()
    if not os.path.exists(counts_path):
        return text, None
    with open(counts_path) as f:
        return text, f.read()


def test_timed_frames_with_and_without_driver_counts():
    e2e.need_display()
    root = e2e.Root(BUILT_ROOT)
    try:
        report, counts = bench_run(root, "plain", False)
        ms, fps = (float(v) for v in report.split())
        assert ms > 0 and fps > 0, report
        assert counts is None, "counts written without being asked for"

        report, counts = bench_run(root, "counted", True)
        assert len(report.split()) == 2, report
        log = root.read("Log.txt").decode("utf-8", "replace")
        if "GL_ARB_pipeline_statistics_query" not in log:
            assert counts is None, counts
            raise e2e.Skipped("the driver has no pipeline-statistics queries")
        print("counts per frame:", counts.strip())
        assert counts is not None and counts.endswith("\n"), counts
        vertices, primitives, fragments, samples = (int(v) for v in counts.split())
        # The main view draws its frame, buttons and text every frame: some
        # of everything, and no more samples kept than fragments shaded
        # (the window is not multisampled).
        assert vertices >= primitives > 0, counts
        assert fragments >= samples > 0, counts
        # No more than a few window areas of fragments per frame.
        assert fragments < 20 * 1024 * 768, counts
    finally:
        root.cleanup()


def test_frame_shot_header_under_a_comma_locale():
    """The picture of the last frame is a binary PPM whose header holds the
    window's size in plain digits, also when the program runs under a locale
    that groups thousands (German: "1.024")."""
    e2e.need_display()
    root = e2e.Root(BUILT_ROOT)
    try:
        shot = os.path.join(root.tmp, "shot.ppm")
        bench_run(root, "shot", False, {"FRAMBECK_FRAME_SHOT": shot, "FRAMBECK_LOCALE": "de_DE.UTF-8"})
        with open(shot, "rb") as f:
            data = f.read()
        header = data.split(b"\n", 3)
        assert len(header) == 4 and header[0] == b"P6" and header[2] == b"255", data[:40]
        w, h = (int(v) for v in header[1].split(b" "))
        assert w >= 1000, "a window narrower than 1000 pixels shows no grouping: %r" % header[1]
        assert len(header[3]) == w * h * 3, (header[1], len(header[3]))
    finally:
        root.cleanup()


if __name__ == "__main__":
    e2e.run_tests([test_timed_frames_with_and_without_driver_counts,
                   test_frame_shot_header_under_a_comma_locale])
