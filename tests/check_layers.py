#!/usr/bin/env python3
"""Checks that each layer's library calls only into itself and the layers
below it: every symbol a library leaves undefined and another of our
libraries defines must be defined at or below its own layer.

The one editor of typed text (src/gui/textedit) lies under the interface's
controls, which host it: none of its sources includes a header of the
interface layer outside its own folder.

Usage: check_layers.py <folder of the libraries> <layer> ... (bottom up)
"""
import subprocess,sys,os
d=sys.argv[1]
layers=sys.argv[2:]
defs={};und={}
for l in layers:
    p=f"{d}/src/libfb_{l}.a"
    out=subprocess.run(['nm','-C','--defined-only','-g',p],capture_output=True,text=True).stdout
    defs[l]=set(x.split(' ',2)[2] for x in out.splitlines() if len(x.split(' ',2))==3 and x.split(' ',2)[1] not in 'Uw')
    out=subprocess.run(['nm','-C','-u','-g',p],capture_output=True,text=True).stdout
    und[l]=set(x.strip().split(' ',1)[1] for x in out.splitlines() if x.strip().startswith('U '))
bad=0
for i,l in enumerate(layers):
    for s in sorted(und[l]):
        for h in layers[i+1:]:
            if s in defs[h] and s not in set().union(*[defs[x] for x in layers[:i+1]]):
                print(f"{l} -> {h}: {s}"); bad+=1
textedit=os.path.join(os.path.dirname(os.path.abspath(__file__)),"..","src","gui","textedit")
for name in sorted(os.listdir(textedit)):
    with open(os.path.join(textedit,name),encoding="utf-8") as f:
        for n,line in enumerate(f,1):
            t=line.strip()
            if t.startswith('#include "gui/') and not t.startswith('#include "gui/textedit/'):
                print(f"gui/textedit/{name}:{n} includes a control's header: {t}"); bad+=1
print("calls against the layering:", bad)
sys.exit(1 if bad else 0)
