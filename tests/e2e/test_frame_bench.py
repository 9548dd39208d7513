"""The program's own frame timing in test mode: the timed frames' report,
and with FRAMBECK_FRAME_COUNTS the driver's counts per frame beside it."""
import os
import sys

import frambeck_e2e as e2e

BUILT_ROOT = sys.argv[1]


def bench_run(root, name, counts):
    """Runs 3 warm-up and 5 timed frames of the main view with a new aircraft;
    (report text, counts text or None)."""
    report = os.path.join(root.tmp, name + "_report")
    extra = {"FRAMBECK_FRAME_BENCH": "0 3 5 %s" % report}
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


if __name__ == "__main__":
    e2e.run_tests([test_timed_frames_with_and_without_driver_counts])
